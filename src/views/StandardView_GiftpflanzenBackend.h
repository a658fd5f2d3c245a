// The plant screen's bridge to QML: the content screen's bridge with the plant screen's rules.
#pragma once

#include "views/StandardViewBackend.h"

class StandardView_GiftpflanzenBackend : public StandardViewBackend {
    Q_OBJECT
    QML_ELEMENT
public:
    using StandardViewBackend::StandardViewBackend;

protected:
    RecordList shownRows(RecordList rows) const override;
    StandardViewButtons buttonsFor(const Record& viewData, const Record& head) override;
    LinePlan buildLine(const Record& row, const Record& design) override;
    bool toggleRow(const Record& row) override;
    std::vector<LinkEffect> linkRow(const Record& row) override;
    void editRow(const Record& row, const std::string& text) override;
    void selectInRow(const Record& row, int index) override;
    std::string positionKey() const override;
};
