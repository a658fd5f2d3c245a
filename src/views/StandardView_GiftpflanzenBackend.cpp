#include "views/StandardView_GiftpflanzenBackend.h"

#include "views/ScreenHost.h"
#include "views/StandardView_Giftpflanzen.h"
#include "views/StandardView_GiftpflanzenInnerClass0.h"

using Plants = StandardView_Giftpflanzen;
using PlantLine = StandardView_GiftpflanzenInnerClass0;

RecordList StandardView_GiftpflanzenBackend::shownRows(RecordList rows) const
{
    return Plants::plantRows(std::move(rows));
}

StandardViewButtons StandardView_GiftpflanzenBackend::buttonsFor(const Record& viewData, const Record& head)
{
    return Plants::buttons(viewData, head);
}

LinePlan StandardView_GiftpflanzenBackend::buildLine(const Record& row, const Record& design)
{
    return PlantLine::build(row, design, store());
}

bool StandardView_GiftpflanzenBackend::toggleRow(const Record& row)
{
    return PlantLine::toggle(row, store());
}

std::vector<LinkEffect> StandardView_GiftpflanzenBackend::linkRow(const Record& row)
{
    return PlantLine::linkAction(row, ScreenHost::current()->manufacturer(), store());
}

void StandardView_GiftpflanzenBackend::editRow(const Record& row, const std::string& text)
{
    PlantLine::inputChanged(row, text, store());
}

void StandardView_GiftpflanzenBackend::selectInRow(const Record& row, int index)
{
    PlantLine::selectionChanged(row, index, store());
}

std::string StandardView_GiftpflanzenBackend::positionKey() const
{
    return Plants::positionKey(head());
}
