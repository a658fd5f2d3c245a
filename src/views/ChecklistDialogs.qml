import QtQuick
import QtQuick.Controls
import Wiegenwacht

// The questions of a checklist (reset, what to share) over the screen, the undo bar after a reset
// and the notice when a shared file could not be written.
Item {
    id: dialogs
    required property StandardViewBackend backend
    property real columnWidth: width
    // "", "reset" or "share"
    property string question: ""

    function askReset() { question = "reset" }
    function askShare() { question = "share" }
    function close() { question = "" }
    function showNotice(text, problem) {
        notice.text = text
        notice.problem = problem
        noticeTimer.restart()
    }

    Rectangle {
        anchors.fill: parent
        visible: dialogs.question !== ""
        color: "#66000000"
        // Taps beside the card close the question without an answer.
        MouseArea {
            anchors.fill: parent
            onClicked: dialogs.close()
        }
        Rectangle {
            id: card
            anchors.centerIn: parent
            width: Math.min(dialogs.columnWidth - 60, Theme.isTablet() ? 1100 : 640)
            height: cardContent.item ? cardContent.item.implicitHeight + 2 * padding : 0
            readonly property real padding: Theme.isTablet() ? 40 : 30
            radius: 18
            color: Theme.background
            MouseArea { anchors.fill: parent } // a tap on the card stays on it
            Loader {
                id: cardContent
                x: card.padding
                y: card.padding
                width: card.width - 2 * card.padding
                sourceComponent: dialogs.question === "reset" ? resetQuestion
                               : dialogs.question === "share" ? shareQuestion : null
            }
        }
    }

    Component {
        id: resetQuestion
        Column {
            spacing: 24
            Text {
                objectName: "frage"
                width: parent.width
                text: dialogs.backend.resetQuestion()
                wrapMode: Text.Wrap
                font.family: Theme.regular
                font.pixelSize: Theme.size("Inhalt_Label_Text")
                color: Theme.text
            }
            Button {
                objectName: "bestaetigen"
                width: parent.width
                text: "Haken entfernen"
                font.pixelSize: Theme.size("Inhalt_Button")
                onClicked: {
                    dialogs.close()
                    dialogs.backend.resetTicks()
                    undoTimer.restart()
                }
            }
            Button {
                objectName: "abbrechen"
                width: parent.width
                text: "Abbrechen"
                font.pixelSize: Theme.size("Inhalt_Button")
                onClicked: dialogs.close()
            }
        }
    }
    Component {
        id: shareQuestion
        Column {
            spacing: 24
            Text {
                objectName: "frage"
                width: parent.width
                text: "Was möchtest du teilen?"
                wrapMode: Text.Wrap
                font.family: Theme.bold
                font.pixelSize: Theme.size("Inhalt_Label_Text")
                color: Theme.heading
            }
            Button {
                objectName: "teilenDiese"
                width: parent.width
                text: "Diese Checkliste"
                font.pixelSize: Theme.size("Inhalt_Button")
                onClicked: dialogs.share(false)
            }
            Button {
                objectName: "teilenAlle"
                width: parent.width
                text: "Alle Checklisten"
                font.pixelSize: Theme.size("Inhalt_Button")
                onClicked: dialogs.share(true)
            }
            Button {
                objectName: "abbrechen"
                width: parent.width
                text: "Abbrechen"
                font.pixelSize: Theme.size("Inhalt_Button")
                onClicked: dialogs.close()
            }
        }
    }
    function share(all) {
        close()
        const shared = backend.share(all)
        if (shared.message !== "")
            showNotice(shared.message, !shared.handedOn)
    }

    // After a reset, for about eight seconds: a tap anywhere on the bar gives every tick back.
    AbstractButton {
        id: undoBar
        objectName: "rueckgaengig"
        visible: dialogs.backend.canUndo
        text: "Haken entfernt · Rückgängig"
        anchors { bottom: parent.bottom; bottomMargin: 30; horizontalCenter: parent.horizontalCenter }
        width: Math.min(dialogs.columnWidth - 40, Theme.isTablet() ? 1000 : 700)
        height: Theme.touchTarget
        Accessible.name: "Haken entfernt. Rückgängig machen"
        background: Rectangle { radius: 14; color: undoBar.pressed ? "#3a4350" : "#2a313a" }
        contentItem: Item {
            Text {
                anchors { left: parent.left; leftMargin: 28; verticalCenter: parent.verticalCenter }
                text: "Haken entfernt"
                font.family: Theme.regular
                font.pixelSize: Theme.size("Inhalt_Label_Text")
                color: "#ffffff"
            }
            Text {
                anchors { right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter }
                text: "Rückgängig"
                font.family: Theme.bold
                font.pixelSize: Theme.size("Inhalt_Label_Text")
                color: "#9cc3f0"
            }
        }
        onClicked: {
            undoTimer.stop()
            dialogs.backend.undoReset()
        }
    }
    Timer {
        id: undoTimer
        interval: 8000
        onTriggered: dialogs.backend.dropUndo()
    }

    // Where a shared file went (on the desktop), or why it could not be written.
    AbstractButton {
        id: notice
        objectName: "teilenHinweis"
        property bool problem: false
        visible: noticeTimer.running
        anchors { bottom: parent.bottom; bottomMargin: 30; horizontalCenter: parent.horizontalCenter }
        width: Math.min(dialogs.columnWidth - 40, 900)
        height: noticeText.implicitHeight + 40
        Accessible.role: problem ? Accessible.AlertMessage : Accessible.StaticText
        Accessible.name: text
        background: Rectangle { radius: 14; color: notice.problem ? "#8a1c1c" : "#2a313a" }
        contentItem: Text {
            id: noticeText
            leftPadding: 28
            rightPadding: 28
            verticalAlignment: Text.AlignVCenter
            text: notice.text
            wrapMode: Text.Wrap
            font.family: Theme.regular
            font.pixelSize: Theme.size("Inhalt_Label_Text")
            color: "#ffffff"
        }
        onClicked: noticeTimer.stop()
    }
    Timer {
        id: noticeTimer
        interval: 8000
    }
}
