#include "views/NavigationState.h"

#include "Content/ViewHandler.h"
#include "views/Notfall.h"
#include "views/Suche.h"

#include <string>

namespace {

constexpr std::string_view kSelectedTab = "selectedTab";

std::string stackKey(int tab)
{
    return "tab" + std::to_string(tab);
}

// A view-data record is plain text fields naming a view or a group that the catalogue has.
bool isRestorable(const Record& viewData, const PersistentStore& store, const Catalogue& catalogue)
{
    for (const Record::Field& field : viewData.fields())
        if (field.number)
            return false;
    if (Suche::isSearchScreen(viewData))
        return true;
    if (const std::string* viewID = viewData.text("ViewID"))
        return !ViewHandler::gibKopf(*viewID, store, catalogue).empty();
    if (const std::string* groupID = viewData.text("ViewGruppeID"))
        return !ViewHandler::gibViewGruppenDetails(*groupID, store, catalogue).empty();
    return false;
}

} // namespace

bool NavigationState::save(PersistentStore& store) const
{
    store.write(kSelectedTab, std::to_string(selectedTab), StoreTable::Frame);
    for (int tab = 1; tab <= kTabs; ++tab)
        store.write(stackKey(tab), stacks[tab - 1], StoreTable::Frame);
    return store.save();
}

NavigationState NavigationState::restore(const PersistentStore& store, const Catalogue& catalogue)
{
    NavigationState state;
    if (const auto selected = store.read(kSelectedTab, StoreTable::Frame)) {
        if (const std::string* text = std::get_if<std::string>(&*selected)) {
            if (text->size() == 1 && (*text)[0] >= '1' && (*text)[0] <= '0' + kTabs)
                state.selectedTab = (*text)[0] - '0';
        }
    }
    for (int tab = 1; tab <= kTabs; ++tab) {
        const auto value = store.read(stackKey(tab), StoreTable::Frame);
        const RecordList* stack = value ? std::get_if<RecordList>(&*value) : nullptr;
        if (!stack)
            continue;
        bool restorable = !stack->empty() && stack->size() <= kMaxScreens;
        for (const Record& viewData : *stack) {
            // The emergency screen stands on top of a catalogue screen, never at the bottom of a tab.
            const bool notfall = Notfall::opens(viewData) && &viewData != &stack->front();
            restorable = restorable && (notfall || isRestorable(viewData, store, catalogue));
        }
        if (restorable)
            state.stacks[tab - 1] = *stack;
    }
    return state;
}
