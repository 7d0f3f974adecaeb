// Hot tracking with the pointer over the viewport (flags, events and cursor), and the hint window:
// its measured rectangle, OnHintCustomInfo, which hints show for items and groups, and custom drawing.

#include "listview/QtLvHotTrack.h"
#include "listview/QtLvListview.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTest>

#include <memory>

using namespace gdvorn::lv;

namespace {

// Builds a shown, unthemed report view with one 150-pixel column and four items, captioned item0
// to item3. Each OnItemHotTrack call is recorded in events as "caption on" or "caption off", so
// tests can compare both the order and the number of notifications.
struct Fixture {
    std::unique_ptr<QtLvListview> lv = std::make_unique<QtLvListview>();
    QStringList events;

    Fixture()
    {
        lv->SetView(TLvListStyle::elsReport);
        lv->SetThemed(false);
        lv->Header().SetVisible(true);
        TLvColumn *c = lv->Header().Columns().Add();
        c->SetWidth(150);
        for (int i = 0; i < 4; ++i)
            lv->Items().Add()->SetCaption(QString("item%1").arg(i));
        // The state ehsEnable is written as "on" and every other state as "off", so the record
        // tells entering an item from leaving it.
        lv->OnItemHotTrack = [this](TLvItem *item, TLvHotTrackState state, QPoint) {
            events << QString("%1 %2").arg(item->Caption(), state == TLvHotTrackState::ehsEnable ? "on" : "off");
        };
        lv->resize(400, 200);
        lv->show();
        // The tests map item rectangles to viewport points, so the window is shown and exposed
        // before any test body runs.
        QVERIFY(QTest::qWaitForWindowExposed(lv.get()));
    }

    TLvItem *Item(int i) const { return lv->Items()[i]; }
    // Returns the viewport point 2 pixels inside the left edge of item i's caption area, halfway
    // down it. For example, a mapped caption area with left 40, top 30 and bottom 47 gives (42,
    // 38).
    QPoint Caption(int i) const
    {
        const TLvRectArrayObject r = Item(i)->ItemRectArray(nullptr);
        const LvRect c = lv->Scrollbars().MapViewRectToWindow(r.CaptionArea);
        return {c.left + 2, (c.top + c.bottom) / 2};
    }
    // The move carries no buttons and goes straight to the viewport through sendEvent, which
    // delivers it at once, so the hot state can be checked right after the call.
    void Move(QPoint p) const
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(lv->viewport()->mapToGlobal(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(lv->viewport(), &move);
    }
    // Tests expect this shape to switch between PointingHandCursor over a hot item and ArrowCursor
    // elsewhere.
    Qt::CursorShape Cursor() const { return lv->viewport()->cursor().shape(); }
};

} // namespace

// Each slot builds its own Fixture, so no hot, hint or handler state carries from one test into
// the next.
class tst_QtLvHotTrack : public QObject {
    Q_OBJECT

private slots:
    void trackingWithThePointer()
    {
        Fixture f;
        // The tests expect no item here: x 300 lies right of the single 150-pixel column.
        const QPoint empty(300, 150);
        // Off: nothing turns hot.
        f.Move(f.Caption(1));
        QCOMPARE(f.lv->HotTrack().HotObject(), nullptr);
        QVERIFY(f.events.isEmpty());
        f.lv->HotTrack().SetEnabled(true);
        f.Move(f.Caption(1));
        QCOMPARE(f.lv->HotTrack().HotObject(), f.Item(1));
        QVERIFY(f.Item(1)->HotTracking());
        QCOMPARE(f.Cursor(), Qt::PointingHandCursor);
        f.Move(f.Caption(1) + QPoint(1, 0)); // the same item again: nothing
        // Going straight from item1 to item2 must report "item1 off" before "item2 on", as the
        // final comparison shows.
        f.Move(f.Caption(2));
        QCOMPARE(f.Cursor(), Qt::PointingHandCursor);
        f.Move(empty);
        QCOMPARE(f.lv->HotTrack().HotObject(), nullptr);
        QVERIFY(!f.Item(2)->HotTracking());
        QCOMPARE(f.Cursor(), Qt::ArrowCursor);
        // Each item is reported exactly once each way, so the repeated move over item1 added
        // nothing.
        QCOMPARE(f.events, (QStringList{"item1 on", "item1 off", "item2 on", "item2 off"}));
        // Only while focused: an unfocused control tracks nothing.
        f.lv->HotTrack().SetOnlyFocused(true);
        // With OnlyFocused set, the control loses focus so that the next move over item0 finds it
        // unfocused.
        f.lv->clearFocus();
        f.Move(f.Caption(0));
        QCOMPARE(f.lv->HotTrack().HotObject(), nullptr);
        // A disabled item is never hot; the check box makes the item the hot-check object instead.
        f.lv->HotTrack().SetOnlyFocused(false);
        // Item 3 is disabled before the pointer reaches it, so no hot object is set and no event
        // is recorded.
        f.Item(3)->SetEnabled(false);
        f.Move(f.Caption(3));
        QCOMPARE(f.lv->HotTrack().HotObject(), nullptr);
        // The box type gives each item a CheckArea. A pointer over the box sets HotCheckObject and
        // the item's CheckPendingAway, and clears both again once the pointer leaves.
        f.lv->PaintInfoItem().SetCheckType(TLvCheckType::ectBox);
        const TLvRectArrayObject r = f.Item(0)->ItemRectArray(nullptr);
        const LvRect box = f.lv->Scrollbars().MapViewRectToWindow(r.CheckArea);
        f.Move(QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
        QCOMPARE(f.lv->HotTrack().HotCheckObject(), f.Item(0));
        QVERIFY(f.Item(0)->CheckPendingAway());
        f.Move(empty);
        QCOMPARE(f.lv->HotTrack().HotCheckObject(), nullptr);
        QVERIFY(!f.Item(0)->CheckPendingAway());
    }

    // The box the press holds is no longer the hot one: it shows pressed until the release.
    void pressedCheckBoxIsNotHot()
    {
        Fixture f;
        f.lv->HotTrack().SetEnabled(true);
        f.lv->PaintInfoItem().SetCheckType(TLvCheckType::ectBox);
        const LvRect r = f.lv->Scrollbars().MapViewRectToWindow(f.Item(1)->ItemRectArray(nullptr).CheckArea);
        const QPoint box((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        f.Move(box);
        QCOMPARE(f.lv->HotTrack().HotCheckObject(), f.Item(1));
        // The press clears HotCheckObject and leaves the item with CheckPending set and
        // CheckPendingAway false. The release over the same box then checks the item.
        QTest::mousePress(f.lv->viewport(), Qt::LeftButton, {}, box);
        QCOMPARE(f.lv->HotTrack().HotCheckObject(), nullptr);
        QVERIFY(f.Item(1)->CheckPending() && !f.Item(1)->CheckPendingAway());
        QTest::mouseRelease(f.lv->viewport(), Qt::LeftButton, {}, box);
        QVERIFY(f.Item(1)->Checked());
    }

    void sameObjectTwiceFiresNothing()
    {
        Fixture f;
        TLvHotTrackManager &h = f.lv->HotTrack();
        h.SetEnabled(true);
        // SetHotObject is called directly with an empty first argument. A second call with the
        // object already hot records nothing, and the same holds for nullptr twice.
        h.SetHotObject({}, f.Item(0));
        h.SetHotObject({}, f.Item(0));
        QCOMPARE(f.events, QStringList{"item0 on"});
        h.SetHotObject({}, nullptr);
        h.SetHotObject({}, nullptr);
        QCOMPARE(f.events, (QStringList{"item0 on", "item0 off"}));
    }

    void hotCaptionAndFreedObject()
    {
        Fixture f;
        TLvHotTrackManager &h = f.lv->HotTrack();
        h.SetEnabled(true);
        // While item 1 is hot and not selected, its caption is expected to use this colour and an
        // underlined font.
        h.SetColor(LvColor::Rgb(200, 0, 0));
        h.SetHotObject({}, f.Item(1));
        LvCanvas canvas;
        f.Item(1)->View()->ItemCaptionFont(f.Item(1), 0, false, canvas);
        QCOMPARE(canvas.fontColor, LvColor::Rgb(200, 0, 0));
        QVERIFY(canvas.font.underline());
        f.Item(1)->SetSelected(true); // a selected item keeps the selection's colours
        LvCanvas selected;
        // The fourth argument is true here. The colour is only required to differ from the hot
        // colour.
        f.Item(1)->View()->ItemCaptionFont(f.Item(1), 0, true, selected);
        QVERIFY(selected.fontColor != LvColor::Rgb(200, 0, 0));
        // Clearing the items frees the hot item, so the manager must report no hot object and
        // reset the cursor to the arrow.
        f.lv->Items().Clear();
        QCOMPARE(h.HotObject(), nullptr);
        QCOMPARE(f.Cursor(), Qt::ArrowCursor);
    }

    void hintRectangle()
    {
        Fixture f;
        TLvHintWindow &w = f.lv->HintWindow();
        // Hint sizes are measured with the hint window's own font, not the list's.
        const QFontMetrics m(w.font());
        LvRect r = w.CalcHintRect(1000, "uma dica");
        // The rectangle is the text's advance plus 6 wide and the line height plus 2 high. For
        // example, an advance of 50 with a height of 16 gives (0, 0, 56, 18).
        QCOMPARE(r, LvRect(0, 0, m.horizontalAdvance("uma dica") + 6, m.height() + 2));
        // OnHintCustomInfo's text is measured and becomes the hint's text.
        TLvCollectionItem *target = nullptr;
        // TargetObj is set by hand so that CalcHintRect passes item 2 to OnHintCustomInfo.
        f.lv->HintData().TargetObj = f.Item(2);
        f.lv->OnHintCustomInfo = [&](TLvCollectionItem *obj, TLvHintInfo &info) {
            target = obj;
            // The handler receives the maximum width as both Bounds.right and MaxWidth, with a
            // zero height.
            QCOMPARE(info.Bounds, LvRect(0, 0, 1000, 0));
            QCOMPARE(info.MaxWidth, 1000);
            info.Text = "outra dica mais longa";
        };
        r = w.CalcHintRect(1000, "uma dica");
        QCOMPARE(target, f.Item(2));
        // The width comes from the handler's text, not from the text passed in, and that text is
        // also stored in HintData().Text.
        QCOMPARE(r.Width(), m.horizontalAdvance("outra dica mais longa") + 6);
        QCOMPARE(f.lv->HintData().Text, QString("outra dica mais longa"));
        // Custom drawing keeps the handler's bounds and paints through OnHintCustomDraw.
        int drawn = 0;
        // With ehtCustomDraw, the handler's Bounds are returned unmeasured, as the comparison
        // below shows.
        f.lv->OnHintCustomInfo = [](TLvCollectionItem *, TLvHintInfo &info) {
            info.HintType = TLvHintType::ehtCustomDraw;
            info.Bounds = LvRect(0, 0, 40, 30);
        };
        f.lv->OnHintCustomDraw = [&](TLvCollectionItem *, TLvHintInfo &info) {
            QVERIFY(info.Canvas);
            ++drawn;
        };
        QCOMPARE(w.CalcHintRect(1000, "x"), LvRect(0, 0, 40, 30));
        // ActivateHint sizes the window to those bounds. grab() forces a paint, and the paint
        // reaches OnHintCustomDraw with Canvas set.
        w.ActivateHint(f.lv->mapToGlobal(QPoint(10, 10)), "x");
        QCOMPARE(w.size(), QSize(40, 30));
        (void)w.grab();
        QVERIFY(drawn > 0);
        w.hide();
    }

    // Each row sets the hint type, the allow flag that OnHintPopup returns, item 0's caption,
    // whether the point lies in the group footer, and the expected hint text, where an empty text
    // means no hint. A tool tip shows the caption only when it is cut off, even with allow false:
    // 60 W's do not fit the 150-pixel column. A tool tip over a group shows nothing.
    void hintsFromTheToolTipEvent_data()
    {
        QTest::addColumn<int>("hintType");
        QTest::addColumn<bool>("allow");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("onGroup");
        QTest::addColumn<QString>("shown");
        const QString wide(60, 'W');
        QTest::newRow("text, allowed") << int(TLvHintType::ehtText) << true << "curta" << false << "dica";
        QTest::newRow("text, not allowed") << int(TLvHintType::ehtText) << false << "curta" << false << "";
        QTest::newRow("tool tip, fits") << int(TLvHintType::ehtToolTip) << true << "curta" << false << "";
        QTest::newRow("tool tip, cut off") << int(TLvHintType::ehtToolTip) << false << wide << false << wide;
        QTest::newRow("tool tip, group") << int(TLvHintType::ehtToolTip) << true << wide << true << "";
        QTest::newRow("text, group") << int(TLvHintType::ehtText) << true << "curta" << true << "dica";
    }
    void hintsFromTheToolTipEvent()
    {
        QFETCH(int, hintType);
        QFETCH(bool, allow);
        QFETCH(QString, caption);
        QFETCH(bool, onGroup);
        QFETCH(QString, shown);
        Fixture f;
        f.lv->SetHintType(TLvHintType(hintType));
        // The handler always offers "dica", so a text hint shows "dica" and a tool tip shows the
        // caption.
        f.lv->OnHintPopup = [&](TLvCollectionItem *, TLvHintType, QPoint, QString &text, int &, int &, bool &a) {
            text = "dica";
            a = allow;
        };
        f.Item(0)->SetCaption(caption);
        QFont small = f.lv->Font();
        small.setPixelSize(9); // a line that fits the row
        f.lv->SetFont(small);
        if (onGroup) {
            // Showing the footer margin puts a group area below the last item, where the tool-tip
            // point lands.
            f.lv->PaintInfoGroup().MarginBottom().SetVisible(true);
            f.lv->SetShowGroupMargins(true);
        }
        // A point on the item, or in the group's footer below the last item.
        const QPoint at = onGroup ? f.lv->Scrollbars().MapViewToWindow({5, f.Item(3)->DisplayRect().bottom + 2})
                                  : f.Caption(0);
        auto toolTip = [&] {
            QHelpEvent help(QEvent::ToolTip, at, f.lv->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(f.lv->viewport(), &help);
        };
        toolTip(); // ShowHint off: never
        QVERIFY(!f.lv->HintWindow().isVisible());
        f.lv->SetShowHint(true);
        toolTip();
        // The hint window is visible exactly when the row expects a text.
        QCOMPARE(f.lv->HintWindow().isVisible(), !shown.isEmpty());
        if (!shown.isEmpty()) {
            QCOMPARE(f.lv->HintData().Text, shown);
            // Footer rows must target a TLvGroup, and item rows must target something else.
            QCOMPARE(dynamic_cast<TLvGroup *>(f.lv->HintData().TargetObj) != nullptr, onGroup);
            // Moving off the hint's place or leaving hides it.
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(f.lv->viewport(), &leave);
            QVERIFY(!f.lv->HintWindow().isVisible());
        }
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_QtLvHotTrack)
#include "tst_QtLvHotTrack.moc"
