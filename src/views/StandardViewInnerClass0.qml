import QtQuick
import QtQuick.Controls
import Wiegenwacht

// One line of a content screen, drawn from the line that the renderer built for its row: the
// controls side by side in their fixed order, with the line's paddings. Only the controls the row
// asks for are created, each at its final width, so text is laid out once and pictures are drawn at
// the size they are shown.
Item {
    id: hGruppe
    objectName: "hGruppe"
    required property var line
    property int lineIndex
    property var screen
    property bool checked: line.checked
    property real topPadding: line.topPadding
    property real leftPadding: line.leftPadding
    property real rightPadding: line.rightPadding

    readonly property bool hasCheckbox: has("checkbox")
    readonly property real boxSize: 40 * line.checkboxScale
    readonly property real markerSize: 32 * line.checkboxScale
    readonly property real gap: 10
    readonly property real innerWidth: Math.max(0, width - leftPadding - rightPadding)
    // Box, marker and a half-width field keep their widths; the other controls share the rest.
    readonly property bool halfInput: has("eingabe") && line.inputHalfWidth
    readonly property real fixedWidth: (hasCheckbox ? boxSize : 0) + (has("linkIcon") ? markerSize : 0)
                                       + (halfInput ? innerWidth / 2 : 0)
    readonly property int fillCount: line.controls.length - (hasCheckbox ? 1 : 0) - (has("linkIcon") ? 1 : 0)
                                     - (halfInput ? 1 : 0)
    readonly property real fillWidth: fillCount > 0
        ? Math.max(0, (innerWidth - fixedWidth - gap * (line.controls.length - 1)) / fillCount) : 0

    function has(control) { return line.controls.indexOf(control) >= 0 }
    function runLink() { screen.backend.link(lineIndex) }
    function toggle() { checked = screen.backend.toggle(lineIndex) }

    implicitHeight: topPadding + controls.height + 4
    height: implicitHeight

    Component.onCompleted: {
        controls.forceLayout()
        if (line.restoresPosition)
            screen.restorePosition()
    }

    MouseArea {
        anchors.fill: parent
        enabled: line.lineTap !== "none"
        onClicked: line.lineTap === "toggle" ? hGruppe.toggle() : hGruppe.runLink()
        Accessible.ignored: true
    }

    Row {
        id: controls
        x: hGruppe.leftPadding
        y: hGruppe.topPadding
        spacing: hGruppe.gap
        Repeater {
            model: line.controls
            Loader {
                required property string modelData
                // Built once the line knows its width, so nothing is laid out for a width it never has.
                active: hGruppe.width > 0
                sourceComponent: modelData === "checkbox" ? checkboxComponent
                               : modelData === "linkIcon" ? linkIconComponent
                               : modelData === "textLabel" ? textComponent
                               : modelData === "eingabe" ? (line.inputMultiline ? areaComponent : fieldComponent)
                               : modelData === "label" ? headingComponent
                               : modelData === "bild" ? pictureComponent
                               : modelData === "button" ? buttonComponent : selectionComponent
            }
        }
    }

    Component {
        id: checkboxComponent
        Image {
            objectName: "checkbox"
            readonly property bool checked: hGruppe.checked
            source: "qrc:/assets/icons/" + (hGruppe.checked ? "Icon_CB_1" : "Icon_CB_0") + ".svg"
            width: hGruppe.boxSize
            height: width
            sourceSize.width: width * App_Template.unitScale
            Accessible.role: Accessible.CheckBox
            Accessible.name: line.text
            Accessible.checkable: true
            Accessible.checked: hGruppe.checked
            Accessible.onToggleAction: hGruppe.toggle()
            Accessible.onPressAction: hGruppe.toggle()
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                enabled: line.checkboxTapOnly
                onClicked: hGruppe.toggle()
            }
        }
    }
    Component {
        id: linkIconComponent
        Image {
            objectName: "linkIcon"
            source: "qrc:/assets/icons/Icon_Link.svg"
            width: hGruppe.markerSize
            height: width
            sourceSize.width: width * App_Template.unitScale
            Accessible.ignored: true
        }
    }
    Component {
        id: textComponent
        Text {
            objectName: "textLabel"
            width: hGruppe.fillWidth
            text: line.text
            wrapMode: Text.Wrap
            leftPadding: line.textLeftPadding !== undefined ? line.textLeftPadding : 0
            // The first line of text sits level with the box or the link marker.
            topPadding: hGruppe.hasCheckbox ? Math.max(0, (hGruppe.boxSize - font.pixelSize * 1.3) / 2)
                      : hGruppe.has("linkIcon") ? Math.max(0, (hGruppe.markerSize - font.pixelSize * 1.3) / 2) : 0
            font.family: Theme.regular
            font.pixelSize: Theme.size("Inhalt_Label_Text")
            font.underline: line.textUnderlined
            color: line.textIsLink ? Theme.link : Theme.text
            lineHeight: 1.15
            Accessible.role: line.textIsLink ? Accessible.Link : Accessible.StaticText
            Accessible.name: text
            Accessible.onPressAction: if (line.textIsLink) hGruppe.runLink()
            MouseArea {
                anchors.fill: parent
                enabled: line.textTapRunsLink
                onClicked: hGruppe.runLink()
            }
        }
    }
    Component {
        id: headingComponent
        Text {
            objectName: "label"
            width: hGruppe.fillWidth
            text: line.heading
            wrapMode: Text.Wrap
            topPadding: line.headingTopPadding !== undefined ? line.headingTopPadding
                                                             : Theme.size(line.headingStyle + "_topPadding")
            font.family: Theme.bold
            font.bold: true
            font.pixelSize: Theme.size(line.headingStyle)
            color: Theme.heading
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
    Component {
        id: pictureComponent
        Image {
            objectName: "bild"
            width: hGruppe.fillWidth
            // At the picture's own aspect ratio over the line's width, known before it is drawn.
            height: width * line.pictureAspect
            source: width > 0 && hGruppe.screen.keepsPictures(hGruppe) ? line.pictureSource : ""
            sourceSize.width: Math.max(1, Math.round(width * App_Template.unitScale))
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            Accessible.role: Accessible.Graphic
            Accessible.name: "Bild: " + line.pictureName.split("_").join(", ")
        }
    }
    Component {
        id: buttonComponent
        Button {
            objectName: "button"
            width: hGruppe.fillWidth
            text: line.buttonCaption
            font.pixelSize: Theme.size("Inhalt_Button")
            onClicked: hGruppe.runLink()
            Accessible.name: text
        }
    }
    Component {
        id: selectionComponent
        Frame {
            objectName: "Inhalt_SpinnerListContainer"
            width: hGruppe.fillWidth
            height: line.selectionHeight
            Tumbler {
                objectName: "auswahl"
                anchors.fill: parent
                model: line.selectionTitles
                currentIndex: line.selectionIndex
                wrap: false
                font.family: Theme.regular
                font.pixelSize: Theme.size("Inhalt_SpinnerListContainer")
                property bool ready: false
                Component.onCompleted: ready = true
                onCurrentIndexChanged: if (ready) hGruppe.screen.backend.selectionChanged(hGruppe.lineIndex, currentIndex)
                Accessible.name: "Auswahl"
            }
        }
    }
    Component {
        id: fieldComponent
        TextField {
            objectName: "eingabe"
            width: hGruppe.halfInput ? hGruppe.innerWidth / 2 : hGruppe.fillWidth
            height: line.inputHeight
            text: line.inputText
            placeholderText: line.inputPrompt
            font.family: Theme.regular
            font.pixelSize: Theme.size("Inhalt_Text_Input")
            property bool ready: false
            Component.onCompleted: ready = true
            onTextChanged: if (ready) hGruppe.screen.backend.textEdited(hGruppe.lineIndex, text)
            Accessible.name: line.inputPrompt
        }
    }
    Component {
        id: areaComponent
        TextArea {
            id: area
            objectName: "eingabe"
            width: hGruppe.fillWidth
            height: line.inputHeight
            text: line.inputText
            placeholderText: line.inputPrompt
            // The prompt is one or two sentences: drawn below, wrapped, instead of cut to one line.
            placeholderTextColor: "transparent"
            wrapMode: TextEdit.Wrap
            font.family: Theme.regular
            font.pixelSize: Theme.size("Inhalt_Text_Input")
            property bool ready: false
            Component.onCompleted: ready = true
            onTextChanged: if (ready) hGruppe.screen.backend.textEdited(hGruppe.lineIndex, text)
            Accessible.name: line.inputPrompt
            Text {
                x: area.leftPadding
                y: area.topPadding
                width: area.width - area.leftPadding - area.rightPadding
                visible: area.length === 0 && !area.preeditText
                text: area.placeholderText
                wrapMode: Text.Wrap
                font: area.font
                color: Theme.muted
                Accessible.ignored: true
            }
        }
    }
}
