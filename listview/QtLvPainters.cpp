/*
 * Paints list-view item cells, groups and column header sections onto a QPainter. PaintItemCell
 * gets the cell's rectangle array from the view item and lets BeforePaint take over the cell.
 * Otherwise it paints the selection, image, caption, focus rectangle and check box in that order,
 * each under its own conditions, and ends with AfterPaint. With themes on, the application's
 * QStyle draws check boxes, header sections and drop-down buttons. Without themes they are drawn
 * as edges, fills and glyphs in resolved system colours. QtLvViewColumn::Paint follows the same
 * before/paint/after pattern for a header section, and PaintGroup asks the group's view to paint
 * the group, its four margins, then the group again.
 */
#include "listview/QtLvPainters.h"

#include "listview/LvAlphaBlender.h"
#include "listview/LvUtilities.h"
#include "listview/LvViewGroup.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

namespace gdvorn::lv {

// Draws up to two one-pixel rings selected by the bits of `edge`. Bit 1 is an outer ring, light at
// top-left and darkest at bottom-right. Bit 2 is an outer ring, shadow at top-left and light at
// bottom-right. Bits 4 and 8 are the same pair one pixel further in. `soft` swaps which light
// colour is used, and `flat` ignores `edge` and draws a single shadow-coloured outer ring. For
// example, the header passes 5, giving the outer and inner raised rings.
void DrawEdge(QPainter &p, const LvRect &r, int edge, bool soft, bool flat)
{
    const QColor light = ResolveColor(LvColor(LvColor::clBtnHighlight));
    const QColor light3d = ResolveColor(LvColor(LvColor::cl3DLight));
    const QColor shadow = ResolveColor(LvColor(LvColor::clBtnShadow));
    const QColor dark = ResolveColor(LvColor(LvColor::cl3DDkShadow));
    // Right and bottom are treated as one past the last pixel, so rr and b are the last column and
    // row inside the rectangle, e.g. left 0, right 10 gives rr 9.
    const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
    // The bottom and right lines are drawn after the top and left ones, so the two corner pixels
    // they share take the bottom-right colour.
    auto frame = [&](int inset, const QColor &topLeft, const QColor &bottomRight) {
        p.setPen(topLeft);
        p.drawLine(l + inset, t + inset, rr - inset, t + inset);
        p.drawLine(l + inset, t + inset, l + inset, b - inset);
        p.setPen(bottomRight);
        p.drawLine(l + inset, b - inset, rr - inset, b - inset);
        p.drawLine(rr - inset, t + inset, rr - inset, b - inset);
    };
    // Saved and restored so the pens set by `frame` do not stay on the caller's painter.
    p.save();
    if (flat) {
        frame(0, shadow, shadow);
    } else {
        if (edge & 1)
            frame(0, soft ? light : light3d, dark);
        if (edge & 2)
            frame(0, shadow, light);
        if (edge & 4)
            frame(1, soft ? light3d : light, shadow);
        if (edge & 8)
            frame(1, dark, light3d);
    }
    p.restore();
}

// Types other than box and radio paint nothing. When themed, a pending press draws as mouse-over
// once the pointer has moved away and as sunken while it is still over the box, but only for
// enabled boxes. Unthemed drawing shows the pressed look only for the pending case where the
// pointer has not moved away.
void PaintCheckbox(QPainter &p, TLvCheckType type, bool flat, bool pending, bool pendingAway, bool,
                   bool checked, bool enabled, const LvRect &rect, bool themed)
{
    if (type != TLvCheckType::ectBox && type != TLvCheckType::ectRadio)
        return;
    if (themed) {
        QStyleOptionButton option;
        option.rect = rect.ToQRect();
        option.state = checked ? QStyle::State_On : QStyle::State_Off;
        if (enabled) {
            option.state |= QStyle::State_Enabled;
            if (pending && pendingAway)
                option.state |= QStyle::State_MouseOver;
            else if (pending)
                option.state |= QStyle::State_Sunken;
        }
        QApplication::style()->drawPrimitive(type == TLvCheckType::ectRadio ? QStyle::PE_IndicatorRadioButton
                                                                           : QStyle::PE_IndicatorCheckBox,
                                             &option, &p);
        return;
    }
    LvCheckColors c;
    if (flat) {
        // A flat box has one outline colour for all four edge slots: black when enabled, the
        // button shadow colour when disabled.
        c.e1 = c.e2 = c.e3 = c.e4 = enabled ? QColor(Qt::black) : ResolveColor(LvColor(LvColor::clBtnShadow));
    } else {
        c.e1 = ResolveColor(LvColor(LvColor::cl3DLight));
        c.e2 = ResolveColor(LvColor(LvColor::cl3DDkShadow));
        c.e3 = ResolveColor(LvColor(LvColor::clBtnHighlight));
        c.e4 = ResolveColor(LvColor(LvColor::clBtnShadow));
    }
    c.pendingFace = ResolveColor(LvColor(LvColor::clBtnFace));
    // Enabled boxes get a white face and a black mark. Disabled ones take the button face and
    // shadow colours, so they look greyed.
    c.face = enabled ? QColor(Qt::white) : ResolveColor(LvColor(LvColor::clBtnFace));
    c.mark = enabled ? QColor(Qt::black) : ResolveColor(LvColor(LvColor::clBtnShadow));
    DrawCheckGlyphs(p, rect, type == TLvCheckType::ectRadio, pending && !pendingAway, checked, c);
}

namespace {

// A vertical gradient from `top` to `bottom` over the rectangle's rows (drawn only where `visible` lies).
void FillGradient(QPainter &p, const LvRect &rect, const LvRect &visible, const QColor &top, const QColor &bottom)
{
    // The gradient spans the whole rectangle's rows while only the visible columns and rows are
    // filled, so a row keeps the same colour whether the item is fully shown or partly scrolled
    // away.
    DrawGradient(p, visible.left, visible.right, rect.top, rect.bottom - 1, visible.top, visible.bottom - 1, top, bottom);
}

// The gradient blended at 80 % over a blurred copy of what lies painted under `visible` (the blending
// routine's smoothing); false when the painter's device cannot be read back (not a picture).
bool GradientOverBlurred(QPainter &p, const LvRect &rect, const LvRect &visible, const QColor &top,
                         const QColor &bottom)
{
    // Reading back works only when the painter draws straight into a QImage. Any other device
    // returns false and the caller falls back to a plain 80 % fill.
    QPaintDevice *device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    const QImage &painted = *static_cast<const QImage *>(device);
    // The visible rectangle is mapped through the painter's device transform to get the pixels it
    // really covers in the image. If they reach outside the image, nothing is drawn and false is
    // returned.
    const QRect area = p.deviceTransform().mapRect(QRectF(visible.ToQRect())).toAlignedRect();
    if (!painted.rect().contains(area))
        return false;
    QImage background = painted.copy(area).convertToFormat(QImage::Format_ARGB32);
    // Under a scaling transform the copied pixels differ in size from the logical rectangle, so
    // the copy is rescaled to match the gradient image.
    if (background.size() != visible.ToQRect().size())
        background = background.scaled(visible.ToQRect().size());
    QImage gradient(background.size(), QImage::Format_ARGB32);
    {
        // The gradient is painted in its own image with the visible rectangle's top-left moved to
        // the origin. The painter ends at the close of this block, before BlendBitmaps reads the
        // image.
        QPainter g(&gradient);
        g.translate(-visible.left, -visible.top);
        FillGradient(g, rect, visible, top, bottom);
    }
    // BlendBitmaps writes the blend into `background`, which is then drawn back over the visible
    // rectangle.
    BlendBitmaps(gradient, background, 80, true, 20);
    p.drawImage(visible.ToQRect(), background);
    return true;
}

// The focus or selection rectangle with the full-cell rule: the display rectangle (in the report view
// narrowed to the column with index 0) united with `area`.
LvRect FullCellRect(ListviewCore *lv, TLvItem *item, const LvRect &area)
{
    // Example: in report view, when column 0 starts at x 0 with width 120, the rectangle spans x 0
    // to 120 before it is united with `area`.
    LvRect rect = item->DisplayRect();
    if (lv->View() == TLvListStyle::elsReport)
        if (TLvColumn *first = lv->Header().Columns().Count() > 0 ? lv->Header().Columns()[0] : nullptr) {
            rect.left = first->DisplayRect().left;
            rect.right = rect.left + first->Width();
        }
    return area.IsEmpty() ? rect : rect.United(area);
}

void PaintSelection(TLvViewItem &view, ListviewCore *lv, TLvItem *item, TLvColumn *column,
                    const TLvRectArrayObject &r, QPainter &p, bool force)
{
    const bool marked = item->Selected() || item->DropHilighted();
    // With `force` the selection paints even for an unmarked item. Otherwise it needs a selected
    // or drop-highlighted item, painted in column 0 or with no column, and no full-row select.
    if (!force && !(marked && (!column || column->Index() == 0) && !view.FullRowSelect()))
        return;
    TLvSelectionManager &s = lv->Selection();
    // A drop-highlighted item keeps the active colours in an unfocused list unless ShowInactive is
    // set.
    const bool active = lv->Focused() || s.PopupMode() || (item->DropHilighted() && !lv->ShowInactive());
    QColor pen, brush, gradientTop, gradientBottom;
    if (active) {
        // The focused item, when focus rectangles are used, gets a light grey border instead of
        // the selection border colour, so the dotted focus rectangle drawn later stands out.
        pen = item->Focused() && s.UseFocusRect() ? QColor(192, 192, 192) : ResolveColor(s.BorderColor());
        brush = ResolveColor(s.Color());
        gradientTop = ResolveColor(s.GradientColorTop());
        gradientBottom = ResolveColor(s.GradientColorBottom());
    } else {
        pen = ResolveColor(s.InactiveBorderColor());
        brush = ResolveColor(s.InactiveColor());
        // When inactive, the gradient runs from the list's own background colour down to the
        // inactive selection colour.
        gradientTop = ResolveColor(lv->Color());
        gradientBottom = brush;
    }
    LvRect rect;
    const bool wide = s.FullCellPaint() || s.FullItemPaint();
    // The rectangle is chosen by the first matching case: grouped report runs, full-row select,
    // the focused item in an active list, full-cell painting, and otherwise the selection area.
    if (lv->View() == TLvListStyle::elsReport && s.GroupSelections() && marked) {
        // A run of selected rows paints once, from its first row, over the run's rectangle.
        const auto &run = item->SelectionGroup();
        if (run && run->FirstItem != item)
            return;
        rect = run ? run->DisplayRect : item->DisplayRect();
        // Without full-cell or full-item painting, the band starts at the selection area. A
        // drop-highlighted item that is not part of a run starts at its caption instead.
        if (!wide)
            rect.left = item->DropHilighted() && !run ? r.CaptionArea.left : r.SelectionArea.left;
    } else if (view.FullRowSelect() && marked) {
        rect = item->DisplayRect();
        if (!wide)
            rect.left = r.SelectionArea.left;
    } else if (item->Focused() && (lv->Focused() || s.PopupMode())) {
        if (s.FullCellPaint())
            rect = FullCellRect(lv, item, r.FullFocusArea);
        else
            rect = s.FullItemPaint() ? r.FullFocusArea.United(r.ImageArea) : r.FullFocusArea;
    } else if (s.FullCellPaint()) {
        rect = FullCellRect(lv, item, LvRect());
    } else {
        rect = s.FullItemPaint() ? r.SelectionArea.United(r.ImageArea) : r.SelectionArea;
    }
    view.AdjustSelectionRect(item, column, rect);
    // With grid lines shown, the last row is left for the grid line.
    if (lv->PaintInfoItem().GridLines())
        rect.bottom -= 1;
    if (rect.IsEmpty())
        return;
    // The visible part (the blended variants work on it): below the header, inside the client area.
    const int headerHeight = lv->Header().RuntimeHeight();
    LvRect visible = rect.Intersected(
        lv->Scrollbars().MapWindowRectToView({0, headerHeight, lv->ClientWidth(), lv->ClientHeight()}));
    // The visible part is widened by the corner radius but never past the rectangle's right edge.
    // For example, with rect.right 200, visible.right 150 and radius 8, visible.right becomes 158.
    if (!visible.IsEmpty())
        visible.right = std::min(visible.right + s.RoundRectRadius(), rect.right);
    const qreal radius = s.RoundRectRadius() / 2.0;
    // Shifting by half a pixel and shrinking by one keeps a one-pixel pen on pixel centres inside
    // the rectangle.
    const QRectF outline(rect.left + 0.5, rect.top + 0.5, rect.Width() - 1, rect.Height() - 1);
    p.save();
    if (s.Gradient() && !s.AlphaBlend()) {
        if (!visible.IsEmpty())
            FillGradient(p, rect, visible, gradientTop, gradientBottom);
        FrameRect(p, rect, pen);
    } else if (s.AlphaBlend()) {
        // The colour (or the gradient, at 80 %) is composed over what is painted already.
        if (s.RoundRect()) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect.ToQRect()), radius, radius);
            // The clip rounds the corners of whatever fill follows, and it lasts until the restore
            // at the end.
            p.setClipPath(path, Qt::IntersectClip);
        }
        if (!visible.IsEmpty()) {
            if (s.Gradient()) {
                // Over what is painted: 80 % gradient, 20 % background (blurred first when asked).
                if (!(s.BlurAlphaBkGnd() && GradientOverBlurred(p, rect, visible, gradientTop, gradientBottom))) {
                    p.setOpacity(0.8);
                    FillGradient(p, rect, visible, gradientTop, gradientBottom);
                    p.setOpacity(1.0);
                }
            } else {
                QColor tint = brush;
                // BlendAlphaTextRect is clamped to 0..256 and read as a fraction of 256. For
                // example, 128 gives alpha 0.5, and 300 gives full opacity.
                tint.setAlphaF(std::clamp(s.BlendAlphaTextRect(), 0, 256) / 256.0);
                p.fillRect(visible.ToQRect(), tint);
            }
        }
        if (s.RoundRect()) {
            // Antialiasing is turned off so the rounded outline stays one crisp pixel wide.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(outline, radius, radius);
        } else if (!s.Gradient()) {
            FrameRect(p, rect, pen);
        }
    } else if (s.RoundRect()) {
        p.setPen(pen);
        p.setBrush(brush);
        p.drawRoundedRect(outline, radius, radius);
    } else {
        p.fillRect(rect.ToQRect(), brush);
        FrameRect(p, rect, pen);
    }
    p.restore();
}

// Nothing is painted when images are hidden, unless the view shows thumbnails. The image and
// state-image areas are clipped to the cell when they stick out. A thumbnail handler or a custom
// image draw can take over the rest. Otherwise the state image and then the normal image are
// drawn, each only when its index is inside its image list.
void PaintImage(TLvViewItem &view, ListviewCore *lv, TLvItem *item, TLvColumn *column, const TLvRectArrayObject &r,
                LvCanvas &canvas, TLvAlphaBlender *blender)
{
    QPainter &p = *canvas.painter;
    if (!lv->ShowImages() && !lv->IsThumbnailView())
        return;
    const LvPainterSave saved(p);
    const LvRect both = r.ImageArea.United(r.StateImageArea);
    if (both.Intersected(r.CellArea) != both)
        p.setClipRect(both.Intersected(r.CellArea).ToQRect(), Qt::IntersectClip);
    if (lv->IsThumbnailView()) {
        bool doDefault = true;
        const int border = item->PaintInfo()->Border();
        item->ThumbnailDraw(canvas, r.CellArea.Inflated(-border, -border), blender, doDefault);
        // ThumbnailDraw clears doDefault to stop the state and normal images from also being
        // drawn.
        if (!doDefault)
            return;
    }
    if (item->ImageDrawIsCustom(column)) {
        item->ImageDraw(column, canvas, r, blender);
        return;
    }
    // An item painted without a column uses the image indexes of column 0.
    const int index = column ? column->Index() : 0;
    if (view.ShowsStateImages()) {
        const LvImageList *states = view.ImageList(item, column, TLvImageKind::eikState);
        const int state = item->StateImageIndexes(index);
        if (states && state >= 0 && state < states->Count())
            p.drawImage(CenterRectInRect(r.StateImageArea, {0, 0, states->Width(), states->Height()}).ToQRect().topLeft(),
                        states->Image(state));
    }
    const LvImageList *list = view.ImageList(item, column, TLvImageKind::eikNormal);
    const int image = item->ImageIndexes(index);
    if (!list || image < 0 || image >= list->Count())
        return;
    QImage picture = list->Image(image);
    TLvSelectionManager &s = lv->Selection();
    if (s.BlendIcon() && (((lv->Focused() || s.PopupMode()) && item->Selected()) || (item->DropHilighted() && index == 0)))
        picture = TintedImage(picture, 64, s.IconBlendColor());
    if (!item->Enabled() || item->Cut() || item->Ghosted() || lv->ShowInactive())
        picture = TintedImage(picture, 64, lv->DisabledBlendColor());
    const int overlay = item->ImageOverlayIndexes(index);
    // The overlay is drawn onto this copy of the image, so the list's own images stay unchanged.
    if (overlay >= 0 && overlay < list->Count()) {
        QPainter op(&picture);
        op.drawImage(0, 0, list->Image(overlay));
    }
    const LvRect area = r.ImageArea;
    if (area.Width() >= list->Width() && area.Height() >= list->Height()) {
        p.drawImage(CenterRectInRect(area, {0, 0, list->Width(), list->Height()}).ToQRect().topLeft(), picture);
    } else {
        // Images too large for the area are shrunk with their aspect ratio kept and then centred.
        // For example, a 32×32 list in a 16×24 area gives scale min(0.5, 0.75) = 0.5 and a 16×16
        // image.
        const double scale = std::min(double(area.Width()) / list->Width(), double(area.Height()) / list->Height());
        const int w = RoundHalfEven(list->Width() * scale), h = RoundHalfEven(list->Height() * scale);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(CenterRectInRect(area, {0, 0, w, h}).ToQRect(), picture);
    }
}

void PaintCaption(TLvViewItem &view, ListviewCore *lv, TLvItem *item, TLvColumn *column, const TLvRectArrayObject &r,
                  LvCanvas &canvas, const QString &caption)
{
    if (r.CaptionArea.IsEmpty())
        return;
    TLvSelectionManager &s = lv->Selection();
    // Other columns take the selected caption look only with full-row select or grouped
    // selections.
    const bool selectedLook = (item->Selected() || item->DropHilighted()) &&
                              (!column || column->Index() == 0 || view.FullRowSelect() || s.GroupSelections());
    const int lines = view.CaptionLineCount(item, column);
    if (dynamic_cast<TLvViewTileItem *>(&view)) {
        // One line per tile detail, each in the caption font of its position.
        for (std::size_t n = 0; n < r.CaptionLineAreas.size(); ++n) {
            const int detail = TLvViewTileItem::LineColumn(item, int(n));
            if (detail < 0)
                continue;
            // Font changes go to a copy so the caller's canvas keeps its font for later lines and
            // columns.
            LvCanvas c = canvas;
            view.ItemCaptionFont(item, int(n), selectedLook, c);
            LvRect area = r.CaptionLineAreas[n];
            DrawTextWide(TextMetrics(*lv, c.font), canvas.painter, c.font, ResolveColor(c.fontColor),
                         item->Captions(detail), area, lines, dtEndEllipsis | dtTop | dtLeft);
        }
        return;
    }
    LvCanvas c = canvas;
    view.ItemCaptionFont(item, column ? column->Position() : 0, selectedLook, c);
    std::uint32_t flags = dtEndEllipsis | (lines == 1 ? std::uint32_t(dtSingleLine) : 0u);
    // Alignment code 0 means left and 1 means right. Any other value centres the text, and
    // vertical codes follow the same pattern with top, bottom and centre.
    switch (view.CaptionAlignment(item, column)) {
    case 0: flags |= dtLeft; break;
    case 1: flags |= dtRight; break;
    default: flags |= dtCenter; break;
    }
    switch (view.CaptionVAlignment(item, column)) {
    case 0: flags |= dtTop; break;
    case 1: flags |= dtBottom; break;
    default: flags |= dtVCenter; break;
    }
    LvRect area = r.CaptionArea;
    DrawTextWide(TextMetrics(*lv, c.font), canvas.painter, c.font, ResolveColor(c.fontColor), caption, area, lines,
                 flags);
}

void PaintFocusRect(TLvViewItem &view, ListviewCore *lv, TLvItem *item, TLvColumn *column, const TLvRectArrayObject &r,
                    QPainter &p)
{
    // Only the focused item of a focused list draws the rectangle, in its first column, and never
    // with full-row select.
    if (view.FullRowSelect() || !item->Focused() || !lv->Focused() || (column && column->Index() != 0))
        return;
    TLvSelectionManager &s = lv->Selection();
    LvRect focus;
    if (s.FullCellPaint())
        focus = FullCellRect(lv, item, r.FullFocusArea);
    else
        focus = s.FullItemPaint() ? r.FullFocusArea.United(r.ImageArea) : r.FullFocusArea;
    view.AdjustFocusRect(item, column, focus);
    if (focus.IsEmpty())
        return;
    p.save();
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // The width and height are reduced by one because the one-pixel outline is drawn on the
    // rectangle's far edges, so this keeps it inside `focus`.
    p.drawRect(QRect(focus.left, focus.top, focus.Width() - 1, focus.Height() - 1));
    p.restore();
}

} // namespace

// Invisible items and canvases without a painter paint nothing. When no blender is passed, the
// shared one is used.
void PaintItemCell(TLvViewItem &view, TLvItem *item, TLvColumn *column, bool force, const LvRect &, LvCanvas &canvas,
                   TLvAlphaBlender *blender)
{
    if (!item->Visible() || !canvas.painter)
        return;
    if (!blender)
        blender = &SharedAlphaBlender();
    ListviewCore *lv = view.OwnerListview();
    QPainter &p = *canvas.painter;
    const LvPainterSave saved(p);
    const QString caption = column ? item->Captions(column->Index()) : item->Caption();
    TLvRectArrayObject r;
    view.ItemRectArray(item, column, &canvas, caption, r);
    bool handled = false;
    // A handler that sets `handled` replaces all painting of the cell, including AfterPaint.
    view.BeforePaint(item, column, caption, canvas, r, handled);
    if (handled)
        return;
    const bool edited = lv->EditingItem() == item; // the editor's box covers it
    // Outside report view the editor covers the caption in every column. In report view it covers
    // only the column being edited.
    const bool captionEdited = edited && (lv->View() != TLvListStyle::elsReport || column == lv->EditingColumn());
    if (!edited)
        PaintSelection(view, lv, item, column, r, p, force);
    PaintImage(view, lv, item, column, r, canvas, blender);
    if (!captionEdited) {
        PaintCaption(view, lv, item, column, r, canvas, caption);
        if (lv->Selection().UseFocusRect())
            PaintFocusRect(view, lv, item, column, r, p);
    }
    TLvPaintInfoBasic *info = item->PaintInfo();
    // The check box belongs to the item's first column, or to a call made with no column.
    if (!column || column->Index() < 1)
        PaintCheckbox(p, info->CheckType(), info->CheckFlat(), item->CheckPending(), item->CheckPendingAway(),
                      lv->CheckManager().PendingObject() == item, item->Checked(), item->Enabled(), r.CheckArea,
                      lv->Themed());
    view.AfterPaint(item, column, r, canvas, caption);
}

void PaintGroup(ListviewCore &, TLvGroup *group, LvCanvas &canvas)
{
    if (!canvas.painter)
        return;
    TLvViewGroup *view = group->View();
    const LvRect whole = group->DisplayRect();
    // The group is painted first, then its header, footer, left and right margins. The final
    // egpGroupAgain pass paints after the margins, so it can draw over them.
    view->Paint(group, egpGroup, whole, canvas);
    view->Paint(group, egpHeader, group->MarginRectTop(), canvas);
    view->Paint(group, egpFooter, group->MarginRectBottom(), canvas);
    view->Paint(group, egpLeft, group->MarginRectLeft(), canvas);
    view->Paint(group, egpRight, group->MarginRectRight(), canvas);
    view->Paint(group, egpGroupAgain, whole, canvas);
}

namespace {

// The header cell's drop-down button: the style's drop-down arrow button themed, otherwise a flat
// combo-box arrow button of our own (greyed when disabled, pushed in while pressed).
void PaintDropDownButton(QPainter &p, TLvColumn *column, const TLvRectArrayObject &r, bool themed)
{
    TLvColumnDropDownButton &button = column->DropDownButton();
    if (!button.Visible() || r.DropDownArrowArea.Width() <= 0)
        return;
    // Bit 1 of the state marks the button as hot and bit 4 as pressed. When both are set, pressed
    // wins.
    const bool hot = button.State() & 1, pressed = button.State() & 4;
    if (themed) {
        QStyleOption option;
        option.rect = r.DropDownArrowArea.ToQRect();
        option.state = button.Enabled() ? QStyle::State_Enabled : QStyle::State_None;
        if (pressed)
            option.state |= QStyle::State_Sunken;
        else if (hot)
            option.state |= QStyle::State_MouseOver;
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorButtonDropDown, &option, &p);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &p);
        return;
    }
    // The unthemed button is inset by one pixel from its area and draws nothing when that leaves
    // it empty.
    const LvRect area = r.DropDownArrowArea.Inflated(-1, -1);
    if (area.IsEmpty())
        return;
    p.save();
    p.fillRect(area.ToQRect(), ResolveColor(LvColor(hot && !pressed ? LvColor::clBtnHighlight : LvColor::clBtnFace)));
    FrameRect(p, area, ResolveColor(LvColor(LvColor::clBtnShadow)));
    const int shift = pressed ? 1 : 0;
    const int cx = area.left + area.Width() / 2 + shift, cy = area.top + area.Height() / 2 + shift;
    // The arrow's half-width is a quarter of the shorter side and at least 1. For example, a 16×16
    // area gives half 4 and a triangle 10 pixels wide and 6 tall around the centre, which moves
    // one pixel right and down while pressed.
    const int half = std::max(1, std::min(area.Width(), area.Height()) / 4);
    QPainterPath arrow;
    arrow.moveTo(cx - half, cy - half / 2);
    arrow.lineTo(cx + half + 1, cy - half / 2);
    arrow.lineTo(cx, cy + half / 2 + 1);
    arrow.closeSubpath();
    p.fillPath(arrow, button.Enabled() ? QColor(Qt::black) : ResolveColor(LvColor(LvColor::clBtnShadow)));
    p.restore();
}

} // namespace

// Clips to the cell, then paints the background: a themed header section, or a fill in the column
// colour with edges chosen by the header style. Next come the image, the caption in the first line
// area, the sort glyph, the paint hook, the check box, a two-pixel blue bar at the left edge when
// the column is a drop target, and the drop-down button. BeforePaint and AfterPaint bracket all of
// this.
void QtLvViewColumn::Paint(TLvColumn *column, LvCanvas &canvas)
{
    if (!canvas.painter)
        return;
    QPainter &p = *canvas.painter;
    TLvRectArrayObject r;
    ItemRectArray(column, r);
    const LvPainterSave saved(p);
    p.setClipRect(r.CellArea.ToQRect(), Qt::IntersectClip);
    TLvPaintInfoColumn &info = owner_->PaintInfoColumn();
    const LvRect cell = column->DisplayRect();
    const bool pressed = column->Pressed();
    BeforePaint(column, canvas, r);
    // Themes change only the background: the style's header section, sorted when the column is.
    if (owner_->Themed()) {
        QStyleOptionHeader option;
        option.rect = cell.ToQRect();
        option.orientation = Qt::Horizontal;
        option.sortIndicator = column->SortDirection() == TLvSortDirection::esdAscending  ? QStyleOptionHeader::SortUp
                             : column->SortDirection() == TLvSortDirection::esdDescending ? QStyleOptionHeader::SortDown
                                                                                          : QStyleOptionHeader::None;
        option.state = QStyle::State_Enabled | QStyle::State_Horizontal |
                       (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
        if (column->HotTracking())
            option.state |= QStyle::State_MouseOver;
        QApplication::style()->drawControl(QStyle::CE_HeaderSection, &option, &p);
    } else {
        p.fillRect(cell.ToQRect(), ResolveColor(column->Color()));
        switch (info.Style()) {
        case TLvHeaderButtonStyle::ehbsThick:
            // Thick style uses a raised ring pair, and a pressed column gets a flat shadow frame
            // instead.
            DrawEdge(p, cell, 5, true, pressed);
            break;
        case TLvHeaderButtonStyle::ehbsFlat:
            DrawEdge(p, cell, pressed ? 2 : 4, false, false);
            break;
        default:
            // A drop-highlighted plate column keeps the raised inner ring, so it does not look
            // pressed.
            if (column->DropHilighted() && info.Style() == TLvHeaderButtonStyle::ehbsPlate)
                DrawEdge(p, cell, 4, false, false);
            else
                DrawEdge(p, cell, pressed ? 2 : 4, !pressed, false);
            break;
        }
    }
    const LvImageList *images = owner_->Header().Images();
    if (column->ImageDrawIsCustom(nullptr)) {
        column->ImageDraw(nullptr, canvas, r, &SharedAlphaBlender());
    } else if (images && column->ImageIndex() >= 0 && column->ImageIndex() < images->Count()) {
        const QPoint at = CenterRectInRect(r.ImageArea, {0, 0, images->Width(), images->Height()}).ToQRect().topLeft();
        p.drawImage(at, images->Image(column->ImageIndex()));
        const int overlay = column->ImageOverlayIndex();
        // The overlay is drawn at the same point, over the column image.
        if (overlay >= 0 && overlay < images->Count())
            p.drawImage(at, images->Image(overlay));
    }
    if (!r.CaptionArea.IsEmpty() && !r.CaptionLineAreas.empty()) {
        LvCanvas c = canvas;
        CaptionFont(column, c);
        // The caption defaults to the button text colour, and OnColumnPaintText may change the
        // font and colour on the copy before the text is drawn.
        c.fontColor = LvColor(LvColor::clBtnText);
        if (owner_->OnColumnPaintText)
            owner_->OnColumnPaintText(column, c);
        std::uint32_t flags = dtEndEllipsis | (info.CaptionLines() == 1 ? std::uint32_t(dtSingleLine) : 0u);
        flags |= column->Alignment() == TAlignment::taRightJustify ? std::uint32_t(dtRight)
               : column->Alignment() == TAlignment::taCenter       ? std::uint32_t(dtCenter)
                                                                   : std::uint32_t(dtLeft);
        LvRect line = r.CaptionLineAreas[0];
        DrawTextWide(TextMetrics(*owner_, c.font), &p, c.font, ResolveColor(c.fontColor), column->Caption(), line,
                     info.CaptionLines(), flags);
    }
    // The sort glyph is drawn whether or not themes are on, at the top-left of its area.
    if (column->SortDirection() != TLvSortDirection::esdNone)
        p.drawImage(QPoint(r.SortGlyphArea.left, r.SortGlyphArea.top),
                    column->SortDirection() == TLvSortDirection::esdAscending ? owner_->GlobalImages().ColumnSortUp()
                                                                              : owner_->GlobalImages().ColumnSortDown());
    PaintHook(column, canvas, r);
    PaintCheckbox(p, info.CheckType(), info.CheckFlat(), column->CheckPending(), column->CheckPendingAway(), false,
                  column->Checked(), column->Enabled(), r.CheckArea, owner_->Themed());
    if (column->ColumnDropTarget())
        p.fillRect(QRect(cell.left, cell.top, 2, cell.Height()), Qt::blue);
    PaintDropDownButton(p, column, r, owner_->Themed());
    AfterPaint(column, canvas, r);
}

} // namespace gdvorn::lv
