#include "views/StandardView_Giftpflanzen.h"

#include "Content/ViewHandler.h"

RecordList StandardView_Giftpflanzen::plantRows(RecordList rows)
{
    rows = StandardView::shownRows(std::move(rows));
    ViewHandler::sortiereListe(rows, "Zusatz_Inhalt");
    return rows;
}

std::string StandardView_Giftpflanzen::positionKey(const Record& head)
{
    return head.textOr("ViewTitel") + "_Position";
}

std::string StandardView_Giftpflanzen::searchPrompt(const PersistentStore& store)
{
    return ViewHandler::gibViewGruppenDetails("Giftpflanzen", store).textOr("Prompt");
}

void StandardView_Giftpflanzen::saveStatus(const Record& head, double verticalPosition, std::string_view searchText,
                                           PersistentStore& store)
{
    Record status;
    status.setNumber("verticalScrollPosition", verticalPosition);
    status.setText("suchText", std::string(searchText));
    store.write(positionKey(head), status);
}

std::string StandardView_Giftpflanzen::storedSearchText(const Record& head, const PersistentStore& store)
{
    const auto value = store.read(positionKey(head));
    const Record* record = value ? std::get_if<Record>(&*value) : nullptr;
    return record ? record->textOr("suchText") : std::string();
}
