pragma Singleton
import QtQuick
import Wiegenwacht

// The app's build-time look: colours and faces of the named style classes. Type sizes come from
// start-up, per device class.
QtObject {
    readonly property string regular: "RobotoRegular"
    readonly property string bold: "RobotoBold"

    readonly property color background: "#ffffff"
    readonly property color text: "#1f2328"
    readonly property color heading: "#17324d"
    readonly property color link: "#0539B9"
    readonly property color chrome: "#f4f6f8"
    readonly property color chromeLine: "#c8ced6"
    readonly property color accent: "#2f6db5"
    readonly property color muted: "#5f6b7a"
    readonly property color inputBorder: "#b8c0ca"

    function size(styleClass) { return App_Template.styles[styleClass] }
    function isTablet() { return App_Template.geraeteKlasse === "tablet" }
}
