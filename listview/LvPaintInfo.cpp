/*
 * Implements the paint-info setters and the per-view cell sizes, routing each change to one of
 * three owner reactions: a repaint of the control, a repaint of the header, or a rebuild of the
 * groups. A group paint info owns four margin objects and a footer paint info. The bottom margin
 * holds a pointer to that footer paint info, and its alignment is read and written there, so every
 * new bottom margin must be linked again. Cell sizes start from 96-dpi base values scaled to the
 * screen. They switch between manually set values and measured ones while AutoSizeCaption is on.
 */
#include "listview/LvPaintInfo.h"

#include "listview/ListviewCore.h"

#include <cmath>

namespace gdvorn::lv {

// Under the default rounding mode, std::nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives
// 4.
int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

void TLvPaintInfoBasic::Invalidate(bool immediate)
{
    // With no owner the call does nothing, so a detached paint info can still run its setters.
    if (owner_)
        owner_->Invalidate(immediate);
}

void TLvPaintInfoBasic::Assign(const TLvPaintInfoBasic &s)
{
    Alignment_ = s.Alignment_;
    Border_ = s.Border_;
    BorderColor_ = s.BorderColor_;
    CaptionIndent_ = s.CaptionIndent_;
    CaptionLines_ = s.CaptionLines_;
    CheckFlat_ = s.CheckFlat_;
    CheckIndent_ = s.CheckIndent_;
    CheckSize_ = s.CheckSize_;
    CheckType_ = s.CheckType_;
    ImageIndent_ = s.ImageIndent_;
    VAlignment_ = s.VAlignment_;
}

void TLvPaintInfoColumn::InvalidateHeader()
{
    if (owner_)
        owner_->Header().Invalidate(false);
}

void TLvMargin::SetSize(int value)
{
    // Negative sizes clamp to 0, so SetSize(-5) stores 0. The groups are rebuilt only when the
    // stored value actually changes.
    value = std::max(0, value);
    if (Size_ != value) {
        Size_ = value;
        owner_->Groups().Rebuild(false);
    }
}

void TLvMargin::SetVisible(bool value)
{
    if (Visible_ != value) {
        Visible_ = value;
        owner_->Groups().Rebuild(false);
    }
}

// Size counts only while both switches are on. For example, Size 30 with Visible on but the
// owner's ShowGroupMargins off gives 0.
int TLvMargin::EffectiveSize() const { return Visible_ && owner_->ShowGroupMargins() ? Size_ : 0; }

// Only the top margin starts visible. The footer paint info is built in the initializer list, so
// the body can link it to the bottom margin.
TLvPaintInfoGroup::TLvPaintInfoGroup(ListviewCore *owner)
    : TLvPaintInfoBasic(owner), marginTop_(std::make_unique<TLvMargin>(owner, true)),
      marginBottom_(std::make_unique<TLvFooterMargin>(owner, false)), marginLeft_(std::make_unique<TLvMargin>(owner, false)),
      marginRight_(std::make_unique<TLvMargin>(owner, false)), footer_(std::make_unique<TLvPaintInfoBasic>(owner))
{
    // Without this link the bottom margin has no text settings: its Alignment reports left-justify
    // and SetAlignment does nothing.
    marginBottom_->SetTextPaintInfo(footer_.get());
}

TLvPaintInfoGroup::~TLvPaintInfoGroup() = default;

namespace {

template <class T> void ReplaceMargin(ListviewCore *owner, std::unique_ptr<T> &current, std::unique_ptr<T> &margin)
{
    // Nothing is rebuilt for a null margin or for the object already held, since ReplaceOwned then
    // returns false.
    if (ReplaceOwned(current, margin) && owner)
        owner->Groups().Rebuild(false);
}

} // namespace

void TLvPaintInfoGroup::SetMarginTop(std::unique_ptr<TLvMargin> margin) { ReplaceMargin(owner_, marginTop_, margin); }

void TLvPaintInfoGroup::SetMarginBottom(std::unique_ptr<TLvFooterMargin> margin)
{
    ReplaceMargin(owner_, marginBottom_, margin);
    // A newly taken footer margin starts with no text paint info, so it is relinked here even when
    // no replacement happened.
    marginBottom_->SetTextPaintInfo(footer_.get());
}

void TLvPaintInfoGroup::SetMarginLeft(std::unique_ptr<TLvMargin> margin) { ReplaceMargin(owner_, marginLeft_, margin); }

void TLvPaintInfoGroup::SetMarginRight(std::unique_ptr<TLvMargin> margin) { ReplaceMargin(owner_, marginRight_, margin); }

void TLvPaintInfoGroup::Assign(const TLvPaintInfoBasic &source)
{
    TLvPaintInfoBasic::Assign(source);
    // A plain basic paint info as source stops here, after only the basic settings have been
    // copied.
    const auto *s = dynamic_cast<const TLvPaintInfoGroup *>(&source);
    if (!s)
        return;
    BandBlended_ = s->BandBlended_;
    BandColor_ = s->BandColor_;
    BandColorFade_ = s->BandColorFade_;
    BandEnabled_ = s->BandEnabled_;
    BandFullWidth_ = s->BandFullWidth_;
    BandIndent_ = s->BandIndent_;
    BandLength_ = s->BandLength_;
    BandMargin_ = s->BandMargin_;
    BandRadius_ = s->BandRadius_;
    BandThickness_ = s->BandThickness_;
    Expandable_ = s->Expandable_;
    ExpandImageIndent_ = s->ExpandImageIndent_;
    // The margin objects are kept and assigned through the virtual Assign, so the footer link
    // survives and a footer source also copies its caption. No rebuild or repaint follows.
    marginTop_->Assign(*s->marginTop_);
    marginBottom_->Assign(*s->marginBottom_);
    marginLeft_->Assign(*s->marginLeft_);
    marginRight_->Assign(*s->marginRight_);
}

void TLvFooterMargin::Assign(const TLvMargin &source)
{
    TLvMargin::Assign(source);
    // A plain margin as source leaves this margin's caption as it was.
    if (const auto *footer = dynamic_cast<const TLvFooterMargin *>(&source))
        caption_ = footer->caption_;
}

void TLvFooterMargin::SetCaption(const QString &value)
{
    if (caption_ != value) {
        caption_ = value;
        owner_->Groups().Rebuild(false);
    }
}

TAlignment TLvFooterMargin::Alignment() const
{
    return text_ ? text_->Alignment() : TAlignment::taLeftJustify;
}

void TLvFooterMargin::SetAlignment(TAlignment value)
{
    if (!text_ || text_->Alignment() == value)
        return;
    text_->SetAlignment(value);
    owner_->Groups().Rebuild(false);
}

void TLvFooterMargin::SetImageIndex(int value)
{
    if (imageIndex_ != value) {
        imageIndex_ = value;
        // Image changes only repaint, whereas caption and alignment changes rebuild the groups.
        owner_->Invalidate();
    }
}

void TLvFooterMargin::SetImageOverlayIndex(int value)
{
    if (imageOverlayIndex_ != value) {
        imageOverlayIndex_ = value;
        owner_->Invalidate();
    }
}

void TLvPaintInfoGroup::SetExpandable(bool value)
{
    if (Expandable_ == value)
        return;
    // Groups are expanded before the flag is cleared, so no group is left collapsed once expanding
    // is turned off.
    if (!value)
        owner_->Groups().ExpandAll();
    Expandable_ = value;
    Invalidate();
}

// ---------------------------------------------------------------------------------------------------

TLvCellSize::TLvCellSize(ListviewCore *owner, int baseWidth, int baseHeight)
    : TLvOwnedPersistent(owner), baseWidth_(baseWidth), baseHeight_(baseHeight)
{
    // For example, at 144 dpi a base of 75 gives 75 × 144 / 96 = 112.5, which rounds to 112. The
    // manual and measured pairs start equal.
    width_ = measuredWidth_ = RoundHalfEven(owner->DpiX() * baseWidth / 96.0);
    height_ = measuredHeight_ = RoundHalfEven(owner->DpiY() * baseHeight / 96.0);
}

// In auto mode the measured value is returned unclamped; a manual value is at least 1, so a stored
// 0 reads as 1.
int TLvCellSize::Width() const { return autoSizeCaption_ ? measuredWidth_ : std::max(1, width_); }

int TLvCellSize::Height() const { return autoSizeCaption_ ? measuredHeight_ : std::max(1, height_); }

// The other dimension is taken from whichever pair is currently active, so only one dimension
// changes.
void TLvCellSize::SetWidth(int value) { SetSize(value, autoSizeCaption_ ? measuredHeight_ : height_); }

void TLvCellSize::SetHeight(int value) { SetSize(autoSizeCaption_ ? measuredWidth_ : width_, value); }

void TLvCellSize::SetSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    // The manual path stores and rebuilds. The auto path only records measured values, without a
    // rebuild.
    if (!autoSizeCaption_) {
        width_ = width;
        height_ = height;
        // Rebuilds also when nothing changed.
        owner_->Groups().Rebuild(false);
    } else {
        measuredWidth_ = width;
        measuredHeight_ = height;
    }
}

void TLvCellSize::SetAutoSizeCaption(bool value)
{
    if (autoSizeCaption_ == value)
        return;
    autoSizeCaption_ = value;
    if (!value) {
        // Turning auto off copies the manual size into the measured pair, so a later switch back
        // to auto starts from the manual size.
        measuredWidth_ = width_;
        measuredHeight_ = height_;
    }
    owner_->Groups().Rebuild(false);
}

void TLvCellSize::RestoreDefaults()
{
    // This runs through SetSize, so in auto mode only the measured pair is reset.
    SetSize(RoundHalfEven(owner_->DpiX() * baseWidth_ / 96.0), RoundHalfEven(owner_->DpiY() * baseHeight_ / 96.0));
}

void TLvCellSize::Assign(const TLvCellSize &source)
{
    // The source's effective size is copied, so a source in auto mode gives its measured size.
    // This object's auto flag is unchanged and nothing is rebuilt.
    width_ = source.Width();
    height_ = source.Height();
}

TLvCellSizes::TLvCellSizes(ListviewCore *owner)
    : Icon(owner, 75, 75), SmallIcon(owner, 200, 17), Thumbnail(owner, 125, 143), Tile(owner, 218, 58),
      List(owner, 200, 17), Report(owner, 75, 17), FilmStrip(owner, 125, 143), Grid(owner, 75, 17)
{
}

// A value outside the enumeration falls through to Report.
TLvCellSize &TLvCellSizes::ForView(TLvListStyle view)
{
    switch (view) {
    case TLvListStyle::elsIcon: return Icon;
    case TLvListStyle::elsSmallIcon: return SmallIcon;
    case TLvListStyle::elsList: return List;
    case TLvListStyle::elsReport: return Report;
    case TLvListStyle::elsThumbnail: return Thumbnail;
    case TLvListStyle::elsTile: return Tile;
    case TLvListStyle::elsFilmStrip: return FilmStrip;
    case TLvListStyle::elsGrid: return Grid;
    }
    return Report;
}

} // namespace gdvorn::lv
