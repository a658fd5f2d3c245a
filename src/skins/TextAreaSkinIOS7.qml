import QtQuick
import Wiegenwacht

// TextAreaSkinIOS7: the input field's background fills its whole box, with square corners and no
// border; a light fill shows where the field is.
Rectangle {
    radius: 0
    border.width: 0
    color: Theme.inputFill
}
