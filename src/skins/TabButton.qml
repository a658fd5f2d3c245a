import QtQuick
import QtQuick.Templates as T
import Wiegenwacht

// A tab: TabBarFirstTabSkin for the first tab, TabBarLastTabSkin for every other. Each shows its up
// picture at rest, its down picture while pressed and its selected picture for the selected tab,
// and the tab's icon over its label.
T.TabButton {
    id: control

    readonly property string skin: T.TabBar.index === 0 ? "TabBarFirstTab" : "TabBarLastTab"
    readonly property string look: down ? "Down" : checked ? "Selected" : "Up"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 6
    spacing: 4

    contentItem: Column {
        spacing: control.spacing
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: control.icon.source
            width: control.icon.width
            height: control.icon.height
            sourceSize.width: width * App_Template.unitScale
            opacity: control.checked ? 1 : 0.55
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: control.text
            font: control.font
            color: control.checked ? Theme.controlText : Theme.tabText
            Accessible.ignored: true
        }
    }

    background: Item {
        SkinPicture {
            objectName: "tabPicture"
            anchors.fill: parent
            name: control.skin + "_" + control.look + "_320"
        }
    }
}
