import QtQuick
import QtQuick.Controls
import Wiegenwacht

// The content screen: the view's rows one under another in a scroller, one line each.
Item {
    id: screenRoot
    objectName: "StandardView"
    property int tab
    property bool active: false
    readonly property string kind: "StandardView"
    readonly property var viewData: App_Template.topViewData(tab)
    readonly property alias backend: backend
    readonly property alias scroller: scroller

    StandardViewBackend { id: backend; tab: screenRoot.tab }

    function restorePosition() {
        const position = backend.storedPosition()
        if (position === undefined)
            return
        // Lay the lines out now, so the scroller knows its content before it takes the position.
        viewListe.forceLayout()
        scroller.contentY = position
    }
    function savePosition() { backend.savePosition(scroller.contentY) }

    onActiveChanged: active ? restorePosition() : savePosition()
    Connections {
        target: App_Template
        function onAboutToSaveState() { if (screenRoot.active) screenRoot.savePosition() }
    }

    ActionBar {
        id: actionBar
        z: 1
        title: backend.title
        navigation: ActionButton {
            objectName: "iconZurueck"
            iconName: "Icon_Back"
            text: "Zurück"
            visible: backend.showBack
            onClicked: backend.back()
        }
        ActionButton {
            objectName: "iconImpressum"
            iconName: "Icon_Impressum"
            text: "Impressum"
            visible: backend.showImpressum
            onClicked: backend.openImpressum()
        }
        ActionButton {
            objectName: "iconFavoriten"
            iconName: backend.favoritIstGesetzt ? "icon_Stern_F" : "icon_Stern_SW"
            text: backend.favoritIstGesetzt ? "Aus den Favoriten entfernen" : "Zu den Favoriten hinzufügen"
            visible: backend.showFavoriten
            onClicked: backend.toggleFavourite()
        }
        ActionButton {
            objectName: "B_NoAds"
            iconName: "Icon_NoAds"
            text: "Vollversion ohne Werbung"
            visible: backend.showNoAds
            onClicked: backend.openNoAds()
        }
    }

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors { top: actionBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentWidth: width
        contentHeight: viewListe.height + 20
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: viewListe
            objectName: "viewListe"
            width: scroller.width
            Repeater {
                model: backend.lines
                delegate: StandardViewInnerClass0 {
                    required property var modelData
                    required property int index
                    line: modelData
                    lineIndex: index
                    screen: screenRoot
                    width: viewListe.width
                }
            }
        }
    }
}
