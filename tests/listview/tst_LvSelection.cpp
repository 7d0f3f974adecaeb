// The selection manager without a widget: the rubber band's auto-scroll near the edges (zones, delay,
// steps, the band following the scroll), the selected items in display order, the icon blend colour,
// and what a focus change does to the selection groups and the group layout.

#include "FakeListview.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>

using namespace gdvorn::lv;

namespace {

// A report list 400 × 125 (100 pixels below its 25-pixel header), 944 pixels wide, with `rows` items.
void Report(FakeListview &lv, int rows)
{
    lv.SetView(TLvListStyle::elsReport);
    lv.Header().SetVisible(true);
    lv.Header().SetHeight(25);
    for (int w : {36, 100, 130, 50, 70, 70, 70, 18, 400})
        lv.Header().Columns().Add()->SetWidth(w);
    lv.Selection().SetFullRowSelect(true);
    lv.Selection().SetMultiSelect(true);
    lv.Selection().SetEnableDragSelect(true);
    for (int i = 0; i < rows; ++i)
        lv.Items().Add()->SetCaption(QString::number(i));
}

// Starts a band at a window point, as the control does once the drag threshold is crossed.
TLvDragRectManager &StartBand(FakeListview &lv, QPoint window)
{
    TLvDragRectManager &band = lv.DragRectManager();
    if (!band.Accept(TCommonMouseButton::cmbLeft, lv.Scrollbars().MapWindowToView(window)))
        qFatal("the band refused the press");
    lv.Include(elvsDragRect);
    band.Begin();
    return band;
}

void MoveBand(FakeListview &lv, QPoint window) { lv.DragRectManager().Drag(lv.Scrollbars().MapWindowToView(window), 0); }

} // namespace

class tst_LvSelection : public QObject {
    Q_OBJECT

private slots:
    void settings()
    {
        FakeListview lv;
        TLvSelectionManager &s = lv.Selection();
        QVERIFY(s.AutoScroll());
        QCOMPARE(s.AutoScrollAccelerator(), 2);
        QCOMPARE(s.AutoScrollDelay(), 500);
        QCOMPARE(s.AutoScrollMargin(), 15);
        QCOMPARE(s.AutoScrollTime(), 50);
        // They are the rubber band's.
        s.SetAutoScrollMargin(30);
        s.SetAutoScroll(false);
        QCOMPARE(lv.DragRectManager().AutoScrollMargin(), 30);
        QVERIFY(!lv.DragRectManager().AutoScroll());

        // A selected icon takes the selection colour, or the list's own highlight with ForceDefaultBlend.
        QVERIFY(!s.ForceDefaultBlend());
        s.SetColor(LvColor(0x0000FF));
        QCOMPARE(s.IconBlendColor(), LvColor(0x0000FF));
        s.SetForceDefaultBlend(true);
        QCOMPARE(s.IconBlendColor(), LvColor(LvColor::clHighlight));
    }

    void bandEdgeZones_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QPoint>("point"); // window coordinates
        QTest::addColumn<bool>("autoScroll");
        QTest::addColumn<bool>("scrolls");

        // Zones 15 pixels deep: below the header (25) and at the other edges of the 400 × 125 client.
        QTest::newRow("middle") << QPoint(0, 0) << QPoint(200, 70) << true << false;
        QTest::newRow("bottom") << QPoint(0, 0) << QPoint(200, 120) << true << true;
        QTest::newRow("bottom, AutoScroll off") << QPoint(0, 0) << QPoint(200, 120) << false << false;
        QTest::newRow("bottom at the end of the document") << QPoint(0, 99999) << QPoint(200, 120) << true << false;
        QTest::newRow("top at the start") << QPoint(0, 0) << QPoint(200, 30) << true << false;
        QTest::newRow("top scrolled down") << QPoint(0, 50) << QPoint(200, 30) << true << true;
        QTest::newRow("left at the start") << QPoint(0, 0) << QPoint(5, 70) << true << false;
        QTest::newRow("left scrolled right") << QPoint(100, 0) << QPoint(5, 70) << true << true;
        QTest::newRow("right") << QPoint(0, 0) << QPoint(395, 70) << true << true;
        QTest::newRow("right at the end of the document") << QPoint(99999, 0) << QPoint(395, 70) << true << false;
    }

    // The auto-scroll timer runs exactly while the band's corner is in a zone the view can scroll from.
    void bandEdgeZones()
    {
        QFETCH(QPoint, offset);
        QFETCH(QPoint, point);
        QFETCH(bool, autoScroll);
        QFETCH(bool, scrolls);
        FakeListview lv(400, 125);
        Report(lv, 100);
        lv.Selection().SetAutoScroll(autoScroll);
        lv.Scrollbars().Scroll(offset.x(), offset.y());
        TLvDragRectManager &band = StartBand(lv, {200, 70});
        MoveBand(lv, point);
        QCOMPARE(band.Timer()->isActive(), scrolls);
        band.End();
        QVERIFY(!band.Timer()->isActive());
    }

    void bandAutoScrolls()
    {
        FakeListview lv(400, 125);
        Report(lv, 100);
        TLvDragRectManager &band = StartBand(lv, {200, 30});
        TLvScrollbarManager &sb = lv.Scrollbars();

        // Into the bottom zone, 5 pixels from the client's bottom: the delay first, then steps.
        MoveBand(lv, {200, 120});
        QCOMPARE(band.Timer()->interval(), 500);
        band.TimerTick();
        QCOMPARE(band.Timer()->interval(), 50);
        QCOMPARE(sb.OffsetY(), 0);
        const int selectedBefore = lv.Selection().Count();
        band.TimerTick(); // |125 - (120 + 15)| × 2
        QCOMPARE(sb.OffsetY(), 20);
        // The band's corner stays under the pointer: it grew with the scroll, and so did the selection.
        QCOMPARE(band.DragPoint(), sb.MapWindowToView({200, 120}));
        QCOMPARE(band.DragPoint().y(), 120 - 25 + 20);
        QVERIFY(lv.Selection().Count() > selectedBefore);

        // Once the delay has passed, each move in the zone scrolls a step too.
        MoveBand(lv, {200, 118}); // |125 - (118 + 15)| × 2
        QCOMPARE(sb.OffsetY(), 36);

        // Leaving the zones stops the timer; coming back waits the delay again.
        MoveBand(lv, {200, 70});
        QVERIFY(!band.Timer()->isActive());
        MoveBand(lv, {200, 120});
        QVERIFY(band.Timer()->isActive());
        QCOMPARE(band.Timer()->interval(), 500);
        QCOMPARE(sb.OffsetY(), 36);

        // A band that ended without its release (the mouse states were reset) scrolls no more.
        band.TimerTick();
        lv.Exclude(elvsDragRect);
        band.TimerTick();
        QCOMPARE(sb.OffsetY(), 36);
        QVERIFY(!band.Timer()->isActive());
    }

    void selectedItemsInDisplayOrder()
    {
        FakeListview lv;
        Report(lv, 0);
        TLvGroup *first = lv.Groups().Add();
        TLvGroup *second = lv.Groups().Add();
        for (int i = 0; i < 3; ++i) {
            first->Items().Add();
            second->Items().Add();
        }
        QVERIFY(lv.Selection().SelectedItems().empty());
        second->Items()[0]->SetSelected(true);
        first->Items()[2]->SetSelected(true);
        first->Items()[0]->SetSelected(true);
        const std::vector<TLvItem *> expected{first->Items()[0], first->Items()[2], second->Items()[0]};
        QCOMPARE(lv.Selection().SelectedItems(), expected);
    }

    // With GroupSelections a focus change repaints the whole control (a run paints as one band), and
    // gaining the focus links the runs again.
    void focusWithGroupSelections()
    {
        FakeListview lv;
        Report(lv, 5);
        TLvSelectionManager &s = lv.Selection();
        s.SetGroupSelections(true);
        for (int i = 1; i <= 3; ++i)
            lv.Items()[i]->SetSelected(true);
        lv.Items()[2]->SetSelectionGroup(nullptr);
        lv.invalidated.clear();
        lv.Items()[0]->SetFocused(true);
        QCOMPARE(lv.Items()[2]->SelectionGroup(), lv.Items()[1]->SelectionGroup());
        QVERIFY(lv.Items()[2]->SelectionGroup());
        QVERIFY(std::count(lv.invalidated.begin(), lv.invalidated.end(), lv.ClientRect()) > 0);

        lv.invalidated.clear();
        lv.Items()[0]->SetFocused(false);
        QVERIFY(std::count(lv.invalidated.begin(), lv.invalidated.end(), lv.ClientRect()) > 0);
    }

    // A focused caption shows in full: when it reaches below its group's item area, the groups are laid
    // out again and the group grows to hold it.
    void focusedCaptionGrowsItsGroup()
    {
        FakeListview lv(200, 300);
        lv.SetView(TLvListStyle::elsIcon);
        TLvItem *item = nullptr;
        for (int i = 0; i < 4; ++i)
            item = lv.Items().Add();
        item->SetCaption("uma legenda longa que ocupa muitas linhas quando mostrada inteira");
        TLvGroup *group = item->Group();
        const int before = group->DisplayRect().bottom;
        QVERIFY(item->ItemRectArray(nullptr).FullCaptionArea.bottom > group->ClientRect().bottom);
        lv.Selection().SetFocusedItem(item);
        QVERIFY(group->DisplayRect().bottom > before);
        QVERIFY(item->ItemRectArray(nullptr).FullCaptionArea.bottom <= group->ClientRect().bottom);
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    tst_LvSelection t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_LvSelection.moc"
