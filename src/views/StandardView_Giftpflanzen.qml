import QtQuick
import QtQuick.Controls
import Wiegenwacht

// The poisonous plants by name, each with its picture and description.
Item {
    id: screen
    objectName: "StandardView_Giftpflanzen"
    property int tab
    property bool active: false
    readonly property var viewData: App_Template.topViewData(tab)
    function goBack() { if (viewData.ZurueckButton === "x") App_Template.pop(tab) }

    ActionBar {
        id: actionBar
        z: 1
        title: "Giftpflanzen"
        navigation: ActionButton {
            objectName: "iconZurueck"
            iconName: "Icon_Back"
            text: "Zurück"
            visible: screen.viewData.ZurueckButton === "x"
            onClicked: App_Template.pop(screen.tab)
        }
    }
    Flickable {
        id: scroller
        objectName: "scroller"
        anchors { top: actionBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: viewListe.height + 20
        clip: true
        Column {
            id: viewListe
            objectName: "viewListe"
            width: scroller.width
            spacing: 12
            Repeater {
                model: App_Template.plantEntries()
                delegate: Column {
                    required property var modelData
                    objectName: "hGruppe"
                    width: viewListe.width
                    padding: 15
                    spacing: 8
                    Text {
                        objectName: "Ueberschrift"
                        width: parent.width - 30
                        text: modelData.Zusatz_Inhalt
                        wrapMode: Text.Wrap
                        font.family: Theme.bold
                        font.bold: true
                        font.pixelSize: Theme.size("Inhalt_Label_2")
                        color: Theme.heading
                    }
                    Image {
                        objectName: "bild"
                        readonly property string name: modelData.Typ_Text
                        source: name === "Kaiserkrone" ? "" : "qrc:/assets/images/" + name + ".svg"
                        visible: status === Image.Ready
                        width: parent.width - 30
                        height: visible && implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
                        sourceSize.width: width * App_Template.unitScale
                        asynchronous: true
                    }
                    Text {
                        objectName: "Text"
                        width: parent.width - 30
                        text: modelData.Inhalt
                        wrapMode: Text.Wrap
                        font.family: Theme.regular
                        font.pixelSize: Theme.size("Inhalt_Label_Text")
                        color: Theme.text
                    }
                }
            }
        }
    }
}
