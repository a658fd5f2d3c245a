import QtQuick
import QtQuick.Controls
import Wiegenwacht

// A group's views as a plain list of titles; choosing one opens its content screen.
Item {
    id: screen
    objectName: "ViewsInGruppe"
    property int tab
    property bool active: false
    readonly property var viewData: App_Template.topViewData(tab)
    function goBack() { if (viewData.ZurueckButton === "x") App_Template.pop(tab) }
    readonly property var entries: App_Template.groupEntries(viewData.ViewGruppeID || "")

    ActionBar {
        id: actionBar
        z: 1
        title: {
            const id = screen.viewData.ViewGruppeID
            return id === "Draussen" ? "Draußen" : id
        }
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
        contentHeight: angezeigteListe.height
        clip: true
        Column {
            id: angezeigteListe
            objectName: "angezeigteListe"
            width: scroller.width
            Repeater {
                model: screen.entries
                delegate: ItemDelegate {
                    required property var modelData
                    required property int index
                    objectName: "ViewsInGruppeInnerClass0"
                    width: angezeigteListe.width
                    height: Theme.isTablet() ? 130 : 90
                    contentItem: Text {
                        objectName: "Titel"
                        text: modelData.ViewTitel
                        font.family: Theme.regular
                        font.pixelSize: Theme.size("Liste_Titel")
                        color: Theme.text
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        leftPadding: 15
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.chromeLine }
                    onClicked: App_Template.openGroupEntry(screen.tab, screen.viewData.ViewGruppeID, index)
                    Accessible.name: modelData.ViewTitel
                }
            }
        }
    }
}
