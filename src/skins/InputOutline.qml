import QtQuick
import Wiegenwacht

// The outline that shows an input field as a field: a thin border at rest, a focus ring while the
// user types into it. It lies over the field's skin, which keeps its own borderless fill.
Rectangle {
    property bool focused: false
    anchors.fill: parent
    color: "transparent"
    border.width: focused ? 3 : 1.5
    border.color: focused ? Theme.focusRing : Theme.inputBorder
}
