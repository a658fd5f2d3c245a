#include "skins/Palette.h"

namespace palette {

const std::vector<Colour>& colours()
{
    // The dark column is for reading at night: a near-black page that does not glare, text a little
    // below white, and the blues and reds lightened until they keep their contrast on it.
    static const std::vector<Colour> table{
        {"background", "#ffffff", "#15191e"},
        {"text", "#1f2328", "#e4e8ec"},
        {"heading", "#17324d", "#cfe0f2"},
        {"link", "#0539B9", "#8ab4f8"},
        {"chrome", "#f4f6f8", "#222931"},
        {"chromeLine", "#c8ced6", "#3c4652"},
        {"accent", "#2f6db5", "#6fa8e4"},
        {"muted", "#5f6b7a", "#a2adba"},
        {"inputBorder", "#8794a3", "#76828f"},
        {"focusRing", "#2f6db5", "#6fa8e4"},
        {"pressedFill", "#e2eaf3", "#27323e"},
        {"doneText", "#5f6b7a", "#a2adba"},
        {"textShadow", "#ffffff", "#000000"},
        {"controlText", "#1e5a9c", "#8cc0f4"},
        {"tabText", "#4f5b69", "#aab5c2"},
        {"inputFill", "#eef2f5", "#1f252c"},
        // What a selection of typed text is drawn in.
        {"selectionFill", "#1e5a9c", "#2f6db5"},
        {"selectedText", "#ffffff", "#ffffff"},
        // The emergency screen's call buttons and its card of what not to do.
        {"emergencyRed", "#c62828", "#b3261e"},
        {"emergencyRedPressed", "#8e1c1c", "#7c1913"},
        {"callBlue", "#1e5a9c", "#1d5796"},
        {"callBluePressed", "#143f6e", "#123a66"},
        {"onEmergency", "#ffffff", "#ffffff"},
        {"warningFill", "#fdecea", "#3a1c1c"},
        {"warningText", "#7a1212", "#ffb4ab"},
        // The checklist's bars at the bottom: the undo bar and the share notice, dark in both looks.
        {"toastFill", "#2a313a", "#3a4350"},
        {"toastPressed", "#3a4350", "#4a5563"},
        {"toastProblem", "#8a1c1c", "#8a1c1c"},
        {"toastText", "#ffffff", "#ffffff"},
        {"toastLink", "#9cc3f0", "#b9d6f7"},
        {"dim", "#66000000", "#99000000"},
        // The store's notice above the tab bar.
        {"noticeText", "#4a3b12", "#f3e2b3"},
        {"noticeFill", "#fdf3d8", "#3a3114"},
        {"noticeLine", "#e6d3a0", "#6b5a26"},
        {"bannerFill", "#eceff3", "#2a313a"},
        // Where an illustration sits in the dark: its own colours need a light card.
        {"pictureCard", "#ffffff", "#eef1f4"},
        // The first-aid cards of the emergency screen.
        {"cardFill", "#ffffff", "#1d2329"},

        // The skins' pictures and the icons.
        {"pictureHighlight", "#FFFFFF", "#2c343d", "ActionBarBackground", true},
        {"pictureFace", "#FFFFFF", "#2c343d", "Button_UP", true},
        {"pictureFaceBottom", "#EEF2F4", "#252c34", "Button_UP", true},
        {"pictureEdge", "#C8CED3", "#48525e", "", true},
        {"pictureBarEdge", "#C8CED6", "#3c4652", "ActionBarBackground", true},
        {"pictureShadow", "#34495E", "#000000", "ActionBarBackground", true},
        {"pictureListShadow", "#34495E", "#000000", "SpinnerListContainerShadow", true},
        {"pictureListFace", "#FFFFFF", "#1f252c", "SpinnerListContainerBackground", true},
        {"pictureDownTop", "#DDE3E7", "#3a4450", "Button_Down", true},
        {"pictureDownFace", "#CDD5DA", "#34404c", "Button_Down", true},
        {"pictureDownEdge", "#B4BEC5", "#5a6572", "Button_Down", true},
        {"pictureTabDown", "#95A5A6", "#95A5A6", "TabBar", true},
        {"pictureSelected", "#DDEFEA", "#1d3a48", "", true},
        {"pictureMarker", "#2E86C1", "#4fa0dc", "", true},
        {"iconRed", "#D62F2F", "#ef5350", "Icon_Notfall", true},
        {"iconNoAds", "#C0392B", "#ef6b5e", "Icon_NoAds", true},
        {"tickBoxFace", "#FFFFFF", "#1f252c", "Icon_CB_0", true},
        {"tickBoxLine", "#34495E", "#aab4c0", "Icon_CB_0", true},
        {"tickBoxTicked", "#2E7D32", "#3f9a45", "Icon_CB_1", true},
        {"starLine", "#34495E", "#aab4c0", "icon_Stern", true},
    };
    return table;
}

const std::vector<Pair>& contrastPairs()
{
    static const std::vector<Pair> pairs{
        {"text", "background", Use::Text},
        {"text", "inputFill", Use::Text},
        {"text", "pressedFill", Use::Text},
        {"heading", "background", Use::Text},
        {"heading", "chrome", Use::Text},
        {"link", "background", Use::Text},
        {"link", "pressedFill", Use::Text},
        {"muted", "background", Use::Text},
        {"muted", "inputFill", Use::Text},
        {"muted", "pressedFill", Use::Text},
        {"muted", "bannerFill", Use::Text},
        {"doneText", "background", Use::Text},
        {"doneText", "pressedFill", Use::Text},
        {"accent", "background", Use::Text},
        {"text", "cardFill", Use::Text},
        {"heading", "cardFill", Use::Text},
        {"heading", "inputFill", Use::Text},
        {"heading", "pressedFill", Use::Text},
        {"controlText", "inputFill", Use::Text},
        {"controlText", "pressedFill", Use::Text},
        {"controlText", "chrome", Use::Text},
        {"controlText", "pictureDownFace", Use::Text},
        {"controlText", "pictureSelected", Use::Text},
        {"tabText", "chrome", Use::Text},
        {"selectedText", "selectionFill", Use::Text},
        {"onEmergency", "emergencyRed", Use::Text},
        {"onEmergency", "emergencyRedPressed", Use::Text},
        {"onEmergency", "callBlue", Use::Text},
        {"onEmergency", "callBluePressed", Use::Text},
        {"warningText", "warningFill", Use::Text},
        {"toastText", "toastFill", Use::Text},
        {"toastText", "toastPressed", Use::Text},
        {"toastText", "toastProblem", Use::Text},
        {"toastLink", "toastFill", Use::Text},
        {"toastLink", "toastPressed", Use::Text},
        {"noticeText", "noticeFill", Use::Text},

        {"inputBorder", "background", Use::Icon},
        {"focusRing", "background", Use::Icon},
        {"focusRing", "inputFill", Use::Icon},
        {"link", "background", Use::Icon},
        {"controlText", "chrome", Use::Icon},
        {"tabText", "chrome", Use::Icon},
        {"pictureMarker", "chrome", Use::Icon},
        {"iconRed", "chrome", Use::Icon},
        {"iconNoAds", "chrome", Use::Icon},
        {"tickBoxLine", "background", Use::Icon},
        {"tickBoxTicked", "background", Use::Icon},
        {"starLine", "chrome", Use::Icon},
    };
    return pairs;
}

std::string_view value(std::string_view name, bool dark)
{
    for (const Colour& colour : colours())
        if (colour.name == name)
            return dark ? colour.dark : colour.light;
    return {};
}

} // namespace palette
