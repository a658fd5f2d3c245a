import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Wiegenwacht

// A multi-line input field with TextAreaSkinIOS7, the skin of the style class "Inhalt_Text_Input".
T.TextArea {
    id: control

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset,
                            placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight + topInset + bottomInset,
                             placeholder.implicitHeight + topPadding + bottomPadding)
    padding: 10
    // A note is the user's own text, never markup.
    textFormat: TextEdit.PlainText

    color: Theme.text
    placeholderTextColor: Theme.muted
    selectionColor: Theme.selectionFill
    selectedTextColor: Theme.selectedText

    PlaceholderText {
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        textFormat: Text.PlainText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        visible: !control.length && !control.preeditText
        elide: Text.ElideRight
        renderType: control.renderType
    }

    background: Item {
        TextAreaSkinIOS7 { anchors.fill: parent }
        InputOutline { focused: control.activeFocus }
    }
}
