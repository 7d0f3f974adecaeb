// The small objects' defaults and setters: the item and column paint infos and the control's own
// settings (an unchanged value repaints nothing), the gesture manager, and handing the control a
// paint-info object of its own.

#include "FakeListview.h"

#include <QGuiApplication>
#include <QTest>

using namespace gdvorn::lv;

class tst_LvDefaults : public QObject {
    Q_OBJECT

private slots:
    // A fresh FakeListview starts with these values. settersRepaintOnChange relies on them: its
    // unchanged values (grid lines off, GridLineColor clBtnFace, TileDetailCount 1,
    // BkGndColorFillsWindow off) must equal these so the first set repaints nothing.
    void newControl()
    {
        FakeListview lv;
        QCOMPARE(lv.PaintInfoItem().TileDetailCount(), 1);
        QVERIFY(!lv.PaintInfoItem().GridLines());
        QCOMPARE(lv.PaintInfoItem().GridLineColor(), LvColor(LvColor::clBtnFace));
        QVERIFY(!lv.PaintInfoColumn().BkGndColorFillsWindow());
        QCOMPARE(lv.Gesture().Tolerance(), 3);
        QCOMPARE(lv.Gesture().Button(), 2); // the right button only
        QVERIFY(!lv.Gesture().Enabled());
    }

    // Setting the value a setting already has repaints nothing; another value repaints the whole control.
    void settersRepaintOnChange_data()
    {
        // Each row names one setting. The test function picks the setter by comparing this string,
        // so a new row needs a matching branch there.
        QTest::addColumn<QString>("setting");
        QTest::newRow("GridLines") << "GridLines";
        QTest::newRow("GridLineColor") << "GridLineColor";
        QTest::newRow("HideCaption") << "HideCaption";
        QTest::newRow("TileDetailCount") << "TileDetailCount";
        QTest::newRow("BkGndColorFillsWindow") << "BkGndColorFillsWindow";
        // The control's own.
        for (const char *s : {"Color", "Font", "ShowImages", "ShowInactive", "ImagesSmall", "ImagesState"})
            QTest::newRow(s) << QString(s);
    }
    void settersRepaintOnChange()
    {
        QFETCH(QString, setting);
        FakeListview lv;
        TLvPaintInfoItem &item = lv.PaintInfoItem();
        TLvPaintInfoColumn &column = lv.PaintInfoColumn();
        // A 16 × 16 list handed to the image setters as the changed value; nullptr stands for the
        // unchanged one.
        LvImageList images(16, 16);
        QFont bold = lv.Font();
        bold.setBold(true);
        // Writes the value the control already holds when changed is false, and a different one
        // when it is true. For example, TileDetailCount writes 1 (the default) and then 3.
        // ShowImages is negated because its default is on, and Font passes a copy of the current
        // font as the unchanged value.
        const auto set = [&](bool changed) {
            if (setting == "Color")
                lv.SetColor(changed ? LvColor(LvColor::clSilver) : LvColor(LvColor::clWindow));
            else if (setting == "Font")
                lv.SetFont(changed ? bold : QFont(lv.Font()));
            else if (setting == "ShowImages")
                lv.SetShowImages(!changed);
            else if (setting == "ShowInactive")
                lv.SetShowInactive(changed);
            else if (setting == "ImagesSmall")
                lv.SetImagesSmall(changed ? &images : nullptr);
            else if (setting == "ImagesState")
                lv.SetImagesState(changed ? &images : nullptr);
            else if (setting == "GridLines")
                item.SetGridLines(changed);
            else if (setting == "GridLineColor")
                item.SetGridLineColor(changed ? LvColor(LvColor::clSilver) : LvColor(LvColor::clBtnFace));
            else if (setting == "HideCaption")
                item.SetHideCaption(changed);
            else if (setting == "TileDetailCount")
                item.SetTileDetailCount(changed ? 3 : 1);
            else
                column.SetBkGndColorFillsWindow(changed);
        };
        // Emptied here so the two counts below see only the setter calls.
        lv.invalidated.clear();
        set(false);
        QCOMPARE(lv.invalidated.size(), std::size_t(0));
        set(true);
        // A single invalidation per real change, even for paint-info settings that live outside
        // the control itself.
        QCOMPARE(lv.invalidated.size(), std::size_t(1));
        // The repaint covers the whole client rectangle rather than the part the setting affects.
        QCOMPARE(lv.invalidated.front(), lv.ClientRect());
    }

    // The header's columns in display order, with the list's own range check.
    void columnsByPosition()
    {
        FakeListview lv;
        for (const char *caption : {"a", "b", "c"})
            lv.Header().Columns().Add()->SetCaption(caption);
        // Moving the third column to position 0 gives the display order c, a, b. So position 0
        // reads "c" and position 2 reads "b".
        lv.Header().Columns()[2]->SetPosition(0);
        QCOMPARE(lv.Header().ColumnByPosition(0)->Caption(), QString("c"));
        QCOMPARE(lv.Header().ColumnByPosition(2)->Caption(), QString("b"));
        // One step past each end of the three positions 0..2.
        for (int outside : {-1, 3}) {
            try {
                lv.Header().ColumnByPosition(outside);
                QFAIL("no error outside the list");
            } catch (const EListError &e) {
                // The message carries the rejected index, so -1 and 3 give different texts.
                QCOMPARE(QString(e.what()), QString("List index out of bounds (%1)").arg(outside));
            }
        }
    }

    // The control takes the object it is handed and frees the one it had; its own object changes nothing.
    void replacePaintInfo()
    {
        FakeListview lv;
        TLvItem *item = lv.Items().Add();
        // Built with the control as its owner. Grid lines are switched on so the replacement can
        // be told from the default object.
        auto mine = std::make_unique<TLvPaintInfoItem>(&lv);
        mine->SetGridLines(true);
        TLvPaintInfoItem *given = mine.get();
        lv.SetPaintInfoItem(std::move(mine));
        QCOMPARE(&lv.PaintInfoItem(), given);
        // Items that already existed now point at the new paint info, so they follow the
        // replacement without being rebuilt.
        QCOMPARE(item->PaintInfo(), static_cast<TLvPaintInfoBasic *>(given));
        QVERIFY(lv.PaintInfoItem().GridLines());

        lv.invalidated.clear();
        // A fresh unique_ptr to the object the control already owns. The control must keep it in
        // place and not free it, since it is read again below, and must not repaint.
        lv.SetPaintInfoItem(std::unique_ptr<TLvPaintInfoItem>(given));
        QCOMPARE(&lv.PaintInfoItem(), given);
        QCOMPARE(lv.invalidated.size(), std::size_t(0));

        // The group and column setters also take the new object. This is shown by values set on it
        // before handing it over.
        auto group = std::make_unique<TLvPaintInfoGroup>(&lv);
        group->SetBandThickness(7);
        lv.SetPaintInfoGroup(std::move(group));
        QCOMPARE(lv.PaintInfoGroup().BandThickness(), 7);
        auto column = std::make_unique<TLvPaintInfoColumn>(&lv);
        column->SetSortGlyphIndent(9);
        lv.SetPaintInfoColumn(std::move(column));
        QCOMPARE(lv.PaintInfoColumn().SortGlyphIndent(), 9);
    }

    // A group paint info copies from another every band setting, Expandable, ExpandImageIndent and its four
    // margins (the footer's caption too); from a basic paint info only the basic settings.
    void assignGroupPaintInfo_data()
    {
        QTest::addColumn<bool>("fromGroup");
        QTest::newRow("from a group paint info") << true;
        QTest::newRow("from a basic paint info") << false;
    }
    void assignGroupPaintInfo()
    {
        QFETCH(bool, fromGroup);
        FakeListview lv;
        TLvPaintInfoGroup source(&lv);
        TLvPaintInfoBasic basic(&lv);
        // Both sources carry the same basic settings, so the basic part of the result is the same
        // whichever one is assigned.
        for (TLvPaintInfoBasic *s : {static_cast<TLvPaintInfoBasic *>(&source), &basic}) {
            s->SetCaptionIndent(9);
            s->SetShowBorder(false);
        }
        source.SetBandBlended(false);
        source.SetBandColor(LvColor(0x0000FF));
        source.SetBandColorFade(LvColor(LvColor::clSilver));
        source.SetBandEnabled(false);
        source.SetBandFullWidth(true);
        source.SetBandIndent(5);
        source.SetBandLength(120);
        source.SetBandMargin(6);
        source.SetBandRadius(7);
        source.SetBandThickness(8);
        source.SetExpandable(false);
        source.SetExpandImageIndent(11);
        source.MarginTop().SetSize(12);
        source.MarginTop().SetVisible(false);
        source.MarginBottom().SetSize(13);
        source.MarginBottom().SetVisible(true);
        // Only the bottom margin has a caption. It is compared like the other margin fields.
        source.MarginBottom().SetCaption("Rodapé");
        source.MarginLeft().SetSize(14);
        source.MarginRight().SetVisible(true);

        TLvPaintInfoGroup target(&lv);
        lv.invalidated.clear();
        target.Assign(fromGroup ? static_cast<const TLvPaintInfoBasic &>(source) : basic);
        // Assigning settings to a paint info repaints nothing.
        QCOMPARE(lv.invalidated.size(), std::size_t(0));
        QCOMPARE(target.CaptionIndent(), 9);
        QVERIFY(target.ShowBorder());
        // A default-built group paint info is the expected result for the group-only fields when
        // the source is basic, since none of them is copied.
        const TLvPaintInfoGroup fresh(&lv);
        const TLvPaintInfoGroup &want = fromGroup ? source : fresh;
        QCOMPARE(target.BandBlended(), want.BandBlended());
        QCOMPARE(target.BandColor(), want.BandColor());
        QCOMPARE(target.BandColorFade(), want.BandColorFade());
        QCOMPARE(target.BandEnabled(), want.BandEnabled());
        QCOMPARE(target.BandFullWidth(), want.BandFullWidth());
        QCOMPARE(target.BandIndent(), want.BandIndent());
        QCOMPARE(target.BandLength(), want.BandLength());
        QCOMPARE(target.BandMargin(), want.BandMargin());
        QCOMPARE(target.BandRadius(), want.BandRadius());
        QCOMPARE(target.BandThickness(), want.BandThickness());
        QCOMPARE(target.Expandable(), want.Expandable());
        QCOMPARE(target.ExpandImageIndent(), want.ExpandImageIndent());
        QCOMPARE(target.MarginTop().Size(), want.MarginTop().Size());
        QCOMPARE(target.MarginTop().Visible(), want.MarginTop().Visible());
        QCOMPARE(target.MarginBottom().Size(), want.MarginBottom().Size());
        QCOMPARE(target.MarginBottom().Visible(), want.MarginBottom().Visible());
        QCOMPARE(target.MarginBottom().Caption(), want.MarginBottom().Caption());
        QCOMPARE(target.MarginLeft().Size(), want.MarginLeft().Size());
        QCOMPARE(target.MarginRight().Visible(), want.MarginRight().Visible());
    }

    // A margin set to another object: the paint info takes it and frees the one it had; its own object
    // changes nothing.
    void replaceMargins()
    {
        // Records its destruction through the flag, so the test can tell when the paint info frees
        // a margin.
        struct Margin : TLvMargin {
            bool *freed;
            Margin(ListviewCore *lv, bool *f) : TLvMargin(lv, false), freed(f) {}
            ~Margin() override { *freed = true; }
        };
        FakeListview lv;
        TLvPaintInfoGroup &info = lv.PaintInfoGroup();
        bool firstFreed = false, secondFreed = false;
        using Setter = void (TLvPaintInfoGroup::*)(std::unique_ptr<TLvMargin>);
        using Getter = TLvMargin &(TLvPaintInfoGroup::*)();
        // The top, left and right margins share one setter and getter shape and are checked in one
        // loop. The bottom one takes a footer margin and is checked after it.
        const std::pair<Setter, Getter> margins[] = {
            {&TLvPaintInfoGroup::SetMarginTop, &TLvPaintInfoGroup::MarginTop},
            {&TLvPaintInfoGroup::SetMarginLeft, &TLvPaintInfoGroup::MarginLeft},
            {&TLvPaintInfoGroup::SetMarginRight, &TLvPaintInfoGroup::MarginRight}};
        for (const auto &[set, get] : margins) {
            // Reset for each margin, because each round makes two new objects.
            firstFreed = secondFreed = false;
            auto first = std::make_unique<Margin>(&lv, &firstFreed);
            first->SetSize(17);
            Margin *given = first.get();
            (info.*set)(std::move(first));
            QCOMPARE(&(info.*get)(), static_cast<TLvMargin *>(given));
            QCOMPARE((info.*get)().Size(), 17);
            (info.*set)(std::unique_ptr<TLvMargin>(given)); // its own object
            // Handing back the object it already holds must not free it.
            QVERIFY(!firstFreed);
            (info.*set)(std::make_unique<Margin>(&lv, &secondFreed));
            // A different object frees the previous one and keeps the new one alive until the
            // paint info replaces or drops it.
            QVERIFY(firstFreed);
            QVERIFY(!secondFreed);
        }
        // The bottom margin is a footer margin. Its caption proves the paint info kept this exact
        // object.
        auto footer = std::make_unique<TLvFooterMargin>(&lv, false);
        footer->SetCaption("Total");
        TLvFooterMargin *given = footer.get();
        info.SetMarginBottom(std::move(footer));
        QCOMPARE(&info.MarginBottom(), given);
        QCOMPARE(info.MarginBottom().Caption(), QString("Total"));
    }
};

int main(int argc, char **argv)
{
    // The control's fonts need a QGuiApplication to exist before any test builds a FakeListview.
    QGuiApplication app(argc, argv);
    tst_LvDefaults t;
    // Runs every private slot in turn, feeding each one the rows of its _data slot.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_LvDefaults.moc"
