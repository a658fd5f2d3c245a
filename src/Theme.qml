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
    // The outline of input fields: 3.1:1 on the page, so the field reads as one (WCAG 1.4.11).
    readonly property color inputBorder: "#8794a3"
    // The outline of the field being typed into.
    readonly property color focusRing: "#2f6db5"
    // What a tappable line, entry or link shows under the finger while it is pressed.
    readonly property color pressedFill: "#e2eaf3"
    // The text of a ticked item: quieter than an open one (5.4:1 on the page), so open items stand out.
    readonly property color doneText: "#5f6b7a"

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
    // The least size of anything a finger taps: 48 dp, in design units at 320 dpi.
    readonly property real touchTarget: 96
    // The action bar's own left and right insets.
    readonly property real actionBarInset: 8

    function size(styleClass) { return App_Template.styles[styleClass] }
    // The face of body text, for measuring lines.
    function bodyFont() { return Qt.font({ family: regular, pixelSize: size("Inhalt_Label_Text") }) }
    function isTablet() { return App_Template.geraeteKlasse === "tablet" }
}
