#include "views/StandardView_Giftpflanzen.h"

#include "Content/ViewHandler.h"

RecordList StandardView_Giftpflanzen::plantRows(RecordList rows)
{
    if (!rows.empty())
        rows.erase(rows.begin());
    if (!rows.empty())
        rows.pop_back();
    ViewHandler::sortiereListe(rows, "Zusatz_Inhalt");
    return rows;
}

std::string StandardView_Giftpflanzen::positionKey(const Record& head)
{
    return head.textOr("ViewTitel") + "_Position";
}
