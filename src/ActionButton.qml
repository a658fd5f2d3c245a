import QtQuick
import QtQuick.Controls
import Wiegenwacht

// A picture button of the action bar, with a touch target larger than its picture.
AbstractButton {
    id: control
    property string iconName
    implicitWidth: Theme.isTablet() ? 96 : 64
    implicitHeight: implicitWidth
    contentItem: Image {
        source: "qrc:/assets/icons/" + control.iconName + ".svg"
        sourceSize.width: width * App_Template.unitScale
        fillMode: Image.PreserveAspectFit
        anchors.fill: parent
        anchors.margins: parent.width * 0.2
        opacity: control.pressed ? 0.5 : 1
    }
    Accessible.role: Accessible.Button
    Accessible.name: text
}
