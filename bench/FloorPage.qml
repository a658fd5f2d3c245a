import QtQuick
import QtQuick.Controls

// The floor for a pushed screen: a window of the device's size whose pages are made of plain Qt Quick
// items, one per thing the app's screen shows, placed where the app places it (FloorPage.cpp).
Window {
    id: window
    property real unitScale: 1
    visible: true
    color: "white"
    title: "Floor page"

    // Design units, as in the app: sizes at 320 dpi, scaled to the window's pixels.
    Item {
        objectName: "host"
        width: window.width / window.unitScale
        height: window.height / window.unitScale
        scale: window.unitScale
        transformOrigin: Item.TopLeft
    }

    // The kinds of item a page is made of.
    property Component page: Rectangle { color: "white" }
    property Component list: Item { clip: true }
    property Component bar: Rectangle { color: "#e6e6e6" }
    property Component text: Text { textFormat: Text.PlainText; wrapMode: Text.Wrap }
    property Component picture: Image { asynchronous: true; fillMode: Image.PreserveAspectFit }
    property Component checkbox: CheckBox {}
    property Component button: Button {}
    property Component field: TextField {}
    property Component area: TextArea { wrapMode: TextEdit.Wrap }
}
