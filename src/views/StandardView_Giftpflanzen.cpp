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
