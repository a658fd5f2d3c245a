import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Wiegenwacht

// One line of a content screen, drawn from the line that the renderer built for its row: the
// controls side by side in their fixed order, with the line's paddings.
Item {
    id: hGruppe
    objectName: "hGruppe"
    property var line
    property int lineIndex
    property var screen
    property bool checked: line.checked
    readonly property bool hasCheckbox: has("checkbox")
    readonly property real boxSize: 40 * line.checkboxScale
    property real topPadding: line.topPadding
    property real leftPadding: line.leftPadding
    property real rightPadding: line.rightPadding

    function has(control) { return line.controls.indexOf(control) >= 0 }
    function runLink() { screen.backend.link(lineIndex) }
    function toggle() { checked = screen.backend.toggle(lineIndex) }

    implicitHeight: topPadding + Math.max(controls.implicitHeight, 0) + 4
    height: implicitHeight

    Component.onCompleted: if (line.restoresPosition) screen.restorePosition()

    MouseArea {
        anchors.fill: parent
        enabled: line.lineTap !== "none"
        onClicked: line.lineTap === "toggle" ? hGruppe.toggle() : hGruppe.runLink()
        Accessible.ignored: true
    }

    RowLayout {
        id: controls
        x: hGruppe.leftPadding
        y: hGruppe.topPadding
        width: hGruppe.width - hGruppe.leftPadding - hGruppe.rightPadding
        spacing: 10

        Loader {
            active: hGruppe.hasCheckbox
            visible: active
            Layout.alignment: Qt.AlignTop
            sourceComponent: Image {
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
        Loader {
            active: hGruppe.has("linkIcon")
            visible: active
            Layout.alignment: Qt.AlignTop
            sourceComponent: Image {
                objectName: "linkIcon"
                source: "qrc:/assets/icons/Icon_Link.svg"
                width: 32 * line.checkboxScale
                height: width
                sourceSize.width: width * App_Template.unitScale
                Accessible.ignored: true
            }
        }
        Loader {
            active: hGruppe.has("textLabel")
            visible: active
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            sourceComponent: Text {
                objectName: "textLabel"
                text: line.text
                wrapMode: Text.Wrap
                leftPadding: line.textLeftPadding !== undefined ? line.textLeftPadding : 0
                // The first line of text sits level with the box or the link marker.
                topPadding: hGruppe.hasCheckbox ? Math.max(0, (hGruppe.boxSize - font.pixelSize * 1.3) / 2)
                          : hGruppe.has("linkIcon") ? Math.max(0, (32 * line.checkboxScale - font.pixelSize * 1.3) / 2) : 0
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
        Loader {
            active: hGruppe.has("eingabe")
            visible: active
            Layout.fillWidth: !line.inputHalfWidth
            Layout.preferredWidth: line.inputHalfWidth ? controls.width / 2 : -1
            Layout.preferredHeight: line.inputHeight
            sourceComponent: line.inputMultiline ? areaComponent : fieldComponent
        }
        Loader {
            active: hGruppe.has("label")
            visible: active
            Layout.fillWidth: true
            sourceComponent: Text {
                objectName: "label"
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
        Loader {
            id: pictureLoader
            active: hGruppe.has("bild")
            visible: active
            Layout.fillWidth: true
            // At the picture's own aspect ratio over the line's width.
            Layout.preferredHeight: item && item.implicitWidth > 0 ? width * item.implicitHeight / item.implicitWidth : 0
            sourceComponent: Image {
                objectName: "bild"
                source: line.pictureSource
                sourceSize.width: Math.max(1, pictureLoader.width * App_Template.unitScale)
                fillMode: Image.PreserveAspectFit
                Accessible.role: Accessible.Graphic
                Accessible.name: "Bild: " + line.pictureName
            }
        }
        Loader {
            active: hGruppe.has("button")
            visible: active
            Layout.fillWidth: true
            sourceComponent: Button {
                objectName: "button"
                text: line.buttonCaption
                font.family: Theme.bold
                font.pixelSize: Theme.size("Inhalt_Button")
                onClicked: hGruppe.runLink()
                Accessible.name: text
            }
        }
        Loader {
            active: hGruppe.has("auswahl")
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: line.selectionHeight
            sourceComponent: Frame {
                objectName: "Inhalt_SpinnerListContainer"
                padding: 0
                Tumbler {
                    id: auswahl
                    objectName: "auswahl"
                    anchors.fill: parent
                    model: line.selectionTitles
                    currentIndex: line.selectionIndex
                    wrap: false
                    font.family: Theme.regular
                    font.pixelSize: Theme.size("Inhalt_SpinnerListContainer")
                    property bool ready: false
                    Component.onCompleted: ready = true
                    onCurrentIndexChanged: if (ready) screen.backend.selectionChanged(lineIndex, currentIndex)
                    Accessible.name: "Auswahl"
                }
            }
        }
    }

    Component {
        id: fieldComponent
        TextField {
            objectName: "eingabe"
            text: line.inputText
            placeholderText: line.inputPrompt
            font.family: Theme.regular
            font.pixelSize: Theme.size("Inhalt_Text_Input")
            property bool ready: false
            Component.onCompleted: ready = true
            onTextChanged: if (ready) screen.backend.textEdited(lineIndex, text)
            Accessible.name: line.inputPrompt
        }
    }
    Component {
        id: areaComponent
        TextArea {
            id: area
            objectName: "eingabe"
            text: line.inputText
            placeholderText: line.inputPrompt
            // The prompt is one or two sentences: drawn below, wrapped, instead of cut to one line.
            placeholderTextColor: "transparent"
            wrapMode: TextEdit.Wrap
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
            font.family: Theme.regular
            font.pixelSize: Theme.size("Inhalt_Text_Input")
            background: Rectangle { border.color: Theme.inputBorder; border.width: 1; color: "#fbfcfd" }
            property bool ready: false
            Component.onCompleted: ready = true
            onTextChanged: if (ready) screen.backend.textEdited(lineIndex, text)
            Accessible.name: line.inputPrompt
        }
    }
}
