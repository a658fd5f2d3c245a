#include "skins/SkinItems.h"

#include "App_Template.h"

#include <QFontMetricsF>

namespace skins {

namespace {

QRectF toQt(const Rect& r)
{
    return {r.x, r.y, r.width, r.height};
}

Size toSize(const QSizeF& s)
{
    return {s.width(), s.height()};
}

} // namespace

QString cutToFit(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF metrics(font);
    const auto measure = [&metrics](std::string_view part) {
        return metrics.horizontalAdvance(QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())));
    };
    return QString::fromStdString(cutToFit(text.toStdString(), width, measure));
}

void installButtonLabelFamily(const QString& genericSansSerif)
{
    QFont::insertSubstitutions(kButtonLabelFamily, {"HelveticaNeue-UltraLight", "HelveticaNeue-Light", "HelveticaNeue",
                                                    "Helvetica Neue", "Helvetica", "Arial", genericSansSerif});
}

} // namespace skins

ActionBarSkin::ActionBarSkin(QObject* parent) : QObject(parent)
{
    connect(this, &ActionBarSkin::inputsChanged, this, &ActionBarSkin::update);
    update();
}

void ActionBarSkin::update()
{
    skin_ = skins::ActionBarSkin::named(skinName_.toStdString());
    skins::ActionBarInput in;
    in.presence = skins::Presence::fromState(barState_.toStdString());
    in.align = skins::titleAlignFromName(titleAlign_.toStdString());
    in.bar = {leftInset_, rightInset_, topInset_, bottomInset_};
    in.titleLeftInset = in.titleRightInset = skin_.titleInset;
    in.navigation = skins::toSize(navigationSize_);
    in.action = skins::toSize(actionSize_);
    in.titleContent = skins::toSize(titleContentSize_);
    // Always the full title: a cut one would measure too short and never come back whole.
    const QFontMetricsF metrics(titleFont_);
    in.titleText = {metrics.horizontalAdvance(title_), metrics.height()};

    const skins::Size measured = skins::measureActionBar(skin_, in);
    if (const QSizeF size(measured.width, measured.height); size != measured_) {
        measured_ = size;
        emit measuredChanged();
    }
    layout_ = skins::layoutActionBar(skin_, in, barWidth_, barHeight_);
    text_ = skins::layoutTitleText(layout_.titleBox.width, layout_.titleBox.height, in.titleText.height);
    shownTitle_ = layout_.titleShown ? skins::cutToFit(title_, titleFont_, layout_.titleBox.width) : title_;
    emit layoutChanged();
}

QRectF ActionBarSkin::background() const
{
    return skins::toQt(layout_.background);
}

QRectF ActionBarSkin::face() const
{
    return skins::toQt(layout_.face);
}

QRectF ActionBarSkin::navigation() const
{
    return skins::toQt(layout_.navigation);
}

QRectF ActionBarSkin::action() const
{
    return skins::toQt(layout_.action);
}

QRectF ActionBarSkin::titleArea() const
{
    return skins::toQt(layout_.titleArea);
}

QRectF ActionBarSkin::titleBox() const
{
    return skins::toQt(layout_.titleBox);
}

QRectF ActionBarSkin::titleField() const
{
    return skins::toQt(text_.field);
}

QRectF ActionBarSkin::titleShadow() const
{
    return skins::toQt(text_.shadow);
}

int ActionBarSkin::titleTextAlignment() const
{
    return titleAlign_ == QLatin1String("right") ? Qt::AlignRight : Qt::AlignLeft;
}

namespace {

// The app's store when the app runs; a store of its own otherwise (a tool or a test loading QML).
PersistentStore storeHandle()
{
    App_Template* app = App_Template::instance();
    return app ? app->store() : PersistentStore::inMemory();
}

} // namespace

SpinnerListContainerSkin::SpinnerListContainerSkin(QObject* parent)
    : QObject(parent), store_(storeHandle()),
      skin_(skins::SpinnerListContainerSkin::forDesign(designHandler_.gibDesign(store_)))
{
    connect(this, &SpinnerListContainerSkin::inputsChanged, this, &SpinnerListContainerSkin::update);
    update();
}

void SpinnerListContainerSkin::update()
{
    layout_ = skins::layoutSpinnerListContainer(skin_, frameWidth_, frameHeight_);
    emit layoutChanged();
}

QSizeF SpinnerListContainerSkin::measured() const
{
    const skins::Size size = skins::measureSpinnerListContainer(skin_, skins::toSize(contentSize_));
    return {size.width, size.height};
}

QRectF SpinnerListContainerSkin::content() const
{
    return skins::toQt(layout_.content);
}

QRectF SpinnerListContainerSkin::background() const
{
    return skins::toQt(layout_.background);
}

QRectF SpinnerListContainerSkin::shadow() const
{
    return skins::toQt(layout_.shadow);
}

QRectF SpinnerListContainerSkin::band() const
{
    return skins::toQt(layout_.band);
}

QRectF SpinnerListContainerSkin::mask() const
{
    return skins::toQt(layout_.mask);
}
