import QtQuick
import QtQuick.Templates as T
import Wiegenwacht

// TabBarSkin: the tabs side by side in one row over a chrome fill. Every tab button is created;
// each draws its own skin (TabButton.qml).
T.TabBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    spacing: 0

    contentItem: ListView {
        model: control.contentModel
        currentIndex: control.currentIndex
        spacing: control.spacing
        orientation: ListView.Horizontal
        interactive: false
        highlightMoveDuration: 0
    }

    background: Rectangle {
        color: Theme.chrome
        opacity: Theme.backgroundOpacity
        // The edge towards the content.
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.chromeLine
        }
    }
}
