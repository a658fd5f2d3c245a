pragma Singleton
import QtQuick
import Wiegenwacht

// The app's build-time look: colours and faces of the named style classes, and the colours,
// opacities and text shadows of the skins. Type sizes come from start-up, per device class.
// Text colours are chosen for a contrast of at least 4.5:1 on every face they are drawn on.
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

    // The top of the action bar's face: the chrome, the light grey of the bars and of the buttons'
    // faces, lightened by 20 percent towards white.
    readonly property color chromeLight: Qt.tint(chrome, Qt.rgba(1, 1, 1, 0.2))
    // The bars cover what scrolls beneath them.
    readonly property real backgroundOpacity: 1
    // Text on chrome and on buttons gets a white copy one unit below it: lettering pressed into the
    // face, as iOS 7 era apps drew it. It lies beneath the text, so it never lowers its contrast.
    readonly property color textShadow: "#ffffff"
    readonly property real textShadowOpacity: 0.8
    // Captions of buttons and of the selected tab: 6.2:1 on a button at rest, 4.7:1 pressed, 5.9:1 on
    // the selected tab.
    readonly property color controlText: "#1e5a9c"
    // Labels of the tabs not selected: 5.6:1 even on a pressed tab.
    readonly property color tabText: "#4f5b69"
    // Input fields have no border; this fill shows where they are (text 14:1, prompt 4.8:1 on it).
    readonly property color inputFill: "#eef2f5"
    // The action bar's own left and right insets.
    readonly property real actionBarInset: 8

    function size(styleClass) { return App_Template.styles[styleClass] }
    function isTablet() { return App_Template.geraeteKlasse === "tablet" }
}
