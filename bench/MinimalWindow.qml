import QtQuick
import QtQuick.Controls

// The floor for start to first frame: one Qt Quick Controls window with a button and a label.
Window {
    property real unitScale: 1
    visible: true
    color: "white"
    title: "Minimal window"

    Column {
        anchors.centerIn: parent
        spacing: 20 * unitScale
        Label {
            text: "Hallo"
            font.pixelSize: 32 * unitScale
        }
        Button {
            text: "OK"
            font.pixelSize: 32 * unitScale
        }
    }
}
