import QtQuick
import QtQuick.Templates as T
import Wiegenwacht

// SpinnerListContainerSkiniOS8: the frame of a spinning selection list. Bottom first: the background
// picture, the list, an inner shadow, the band that marks the selected line, and the list clipped to
// its visible area. Never laid out lower than the band with its borders.
T.Frame {
    id: control

    SpinnerListContainerSkin {
        id: skin
        frameWidth: control.width
        frameHeight: control.height
        contentSize: Qt.size(control.contentWidth, control.contentHeight)
    }

    implicitWidth: skin.measured.width
    implicitHeight: skin.measured.height
    // The content area is where the layout puts it, also when the frame is given less than its least height.
    leftPadding: skin.content.x
    topPadding: skin.content.y
    rightPadding: width - skin.content.x - skin.content.width
    bottomPadding: height - skin.content.y - skin.content.height

    // The list shows only inside the visible area; corners are left to the pictures.
    contentItem: Item {
        clip: true
    }

    background: Item {
        SkinPicture {
            x: skin.background.x
            y: skin.background.y
            width: skin.background.width
            height: skin.background.height
            name: "SpinnerListContainerBackground_320"
        }
    }

    // Above the list; pictures take no touches, so the list still spins under them.
    Item {
        parent: control
        z: 1
        SkinPicture {
            x: skin.shadow.x
            y: skin.shadow.y
            width: skin.shadow.width
            height: skin.shadow.height
            name: "SpinnerListContainerShadow_320"
        }
        SkinPicture {
            x: skin.band.x
            y: skin.band.y
            width: skin.band.width
            height: skin.band.height
            name: "SpinnerListContainerSelectionIndicator_320"
        }
    }
}
