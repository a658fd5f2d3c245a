import QtQuick
import Wiegenwacht

// How far the screen's checklist is done, with a thin bar and the day it was last checked. It stands
// above the scroller, so it stays in view while the list moves.
Rectangle {
    id: progress
    objectName: "fortschritt"
    required property StandardViewBackend backend
    // The column the lines stand in, so the text starts where theirs does.
    property real columnWidth: width
    readonly property string text: backend.progressText
    readonly property real inset: Math.round((width - columnWidth) / 2) + 15

    visible: backend.hasItems
    height: visible ? content.implicitHeight + 2 * content.y : 0
    color: Theme.chrome
    Accessible.role: Accessible.StaticText
    Accessible.name: backend.lastCheckedText ? text + ", " + backend.lastCheckedText : text

    Column {
        id: content
        x: progress.inset
        y: Theme.isTablet() ? 16 : 12
        width: progress.width - 2 * progress.inset
        spacing: Theme.isTablet() ? 12 : 10
        // The count at the left, the day of the last check at the right of the same line.
        Item {
            width: parent.width
            height: count.implicitHeight
            Text {
                id: count
                text: progress.text
                textFormat: Text.PlainText
                font.family: Theme.bold
                font.pixelSize: Theme.size("Inhalt_Label_Text") * 0.85
                color: Theme.heading
                Accessible.ignored: true
            }
            Text {
                objectName: "zuletztGeprueft"
                anchors { right: parent.right; baseline: count.baseline }
                width: Math.min(implicitWidth, parent.width - count.implicitWidth - 20)
                visible: text !== ""
                text: progress.backend.lastCheckedText
                textFormat: Text.PlainText
                elide: Text.ElideLeft
                font.family: Theme.regular
                font.pixelSize: Theme.size("Inhalt_Label_Text") * 0.75
                color: Theme.muted
                Accessible.ignored: true
            }
        }
        Rectangle {
            objectName: "fortschrittBalken"
            width: parent.width
            height: Theme.isTablet() ? 8 : 6
            radius: height / 2
            color: Theme.chromeLine
            Rectangle {
                width: Math.max(progress.backend.progressFraction > 0 ? parent.height : 0,
                                parent.width * progress.backend.progressFraction)
                height: parent.height
                radius: parent.radius
                color: Theme.accent
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.max(1, 1 / App_Template.unitScale)
        color: Theme.chromeLine
    }
}
