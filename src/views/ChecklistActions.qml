import QtQuick
import QtQuick.Controls
import Wiegenwacht

// Below a checklist's last line: taking every tick back, and sharing. Side by side where there is
// room, one under the other on a phone.
Flow {
    id: actions
    required property StandardViewBackend backend
    signal resetAsked()
    signal shareAsked()

    readonly property bool sideBySide: width >= 900
    readonly property real buttonWidth: sideBySide ? (width - spacing) / 2 : width
    spacing: 16
    topPadding: Theme.isTablet() ? 40 : 28

    Button {
        objectName: "hakenZuruecksetzen"
        width: actions.buttonWidth
        text: "Haken zurücksetzen"
        font.pixelSize: Theme.size("Inhalt_Button")
        enabled: actions.backend.tickedCount > 0
        opacity: enabled ? 1 : 0.5
        onClicked: actions.resetAsked()
    }
    Button {
        objectName: "teilen"
        width: actions.buttonWidth
        text: "Teilen"
        font.pixelSize: Theme.size("Inhalt_Button")
        onClicked: actions.shareAsked()
    }
}
