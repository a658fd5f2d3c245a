import QtQuick
import Wiegenwacht

// The plant screen: each poisonous plant once, by name, with its picture and description.
ContentScreen {
    id: root
    objectName: "StandardView_Giftpflanzen"
    backend: StandardView_GiftpflanzenBackend { tab: root.tab }
    lineDelegate: Component {
        StandardView_GiftpflanzenInnerClass0 {
            required property int index
            lineIndex: index
            screen: root
            width: root.columnWidth
        }
    }
}
