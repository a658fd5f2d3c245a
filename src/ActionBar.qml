import QtQuick
import QtQuick.Controls
import Wiegenwacht

// The bar at the top of every screen: the title, the navigation area at the left and the action area
// at the right. Screens fill the two areas with their buttons.
Rectangle {
    id: bar
    objectName: "actionBar"
    property string title
    default property alias actions: actionGruppe.data
    property alias navigation: navigationGruppe.data

    width: parent ? parent.width : 0
    height: Theme.isTablet() ? 129 : 86
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(Theme.chrome, 1.2) }
        GradientStop { position: 80 / 255; color: Theme.chrome }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 2; color: Theme.chromeLine }

    Row {
        id: navigationGruppe
        objectName: "navigationGruppe"
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 4
    }
    Row {
        id: actionGruppe
        objectName: "actionGruppe"
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 4
    }
    Text {
        id: titleDisplay
        objectName: "titleDisplay"
        // Centred on the bar while it fits between the two areas.
        readonly property real side: Math.max(navigationGruppe.width, actionGruppe.width) + 26
        anchors.centerIn: parent
        width: Math.max(0, bar.width - 2 * side)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: bar.title
        font.family: Theme.bold
        font.bold: true
        font.pixelSize: Theme.size("actionBarTitle")
        color: Theme.heading
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
