import QtQuick
import Wiegenwacht

// The content screen: a view's rows, each drawn by the content row renderer.
ContentScreen {
    id: root
    objectName: "StandardView"
    backend: StandardViewBackend { tab: root.tab }
    lineDelegate: Component {
        StandardViewInnerClass0 {
            required property int index
            lineIndex: index
            screen: root
            width: root.columnWidth
        }
    }
}
