#include <QScrollBar>
#include <QSignalSpy>

#include "ControlsTestSupport.h"
#include "platform/ui/controls/DayPlanner.h"
#include "platform/ui/controls/PlannerItemSource.h"

using namespace erp;
using namespace erp::ui;
using db::FieldType;
using erp::test::addRow;

namespace {

TEST(PlannerMarkup, ParagraphsRunsAndColours) {
    const QString text = QStringLiteral(
        "<P align=\"center\" bgcolor=\"clSilver\"><B><FONT color=\"clGreen\">Liberado</FONT></B></P>\r\n"
        "O.C: N\u00ba 12\r\nPec: A &amp; B\r\nAss: \r\n"
        "<P align=\"center\" bgcolor=\"#9EBD79\"><B><FONT color=\"clBlack\">Mercado Futuro</FONT></B></P>");
    const auto p = parsePlannerMarkup(text);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].alignment, Qt::AlignHCenter);
    EXPECT_EQ(p[0].background, QColor(192, 192, 192));
    ASSERT_EQ(p[0].runs.size(), 1u);
    EXPECT_TRUE(p[0].runs[0].bold);
    EXPECT_EQ(p[0].runs[0].color, QColor(0, 128, 0));
    EXPECT_EQ(p[1].plainText(), QStringLiteral("O.C: N\u00ba 12"));
    EXPECT_EQ(p[1].alignment, Qt::AlignLeft);
    EXPECT_FALSE(p[1].background.isValid());
    EXPECT_FALSE(p[1].runs[0].bold);
    EXPECT_EQ(p[2].plainText(), QStringLiteral("Pec: A & B"));
    EXPECT_EQ(p[3].plainText(), QStringLiteral("Ass: "));
    EXPECT_EQ(p[4].background, QColor(0x9E, 0xBD, 0x79));
    EXPECT_EQ(p[4].plainText(), QStringLiteral("Mercado Futuro"));
}

TEST(PlannerMarkup, UnknownTagsAndColoursAreDropped) {
    const auto p = parsePlannerMarkup(QStringLiteral("<I>x</I><FONT color=\"clNada\">y</FONT>"));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].plainText(), QStringLiteral("xy"));
    EXPECT_FALSE(p[0].runs.back().color.isValid());
}

// Text too close to its band's colour gets an outline; the state colours on silver that read well do not.
TEST(PlannerMarkup, FaintTextIsOutlined) {
    const QColor prata = plannerColor(QStringLiteral("clSilver"));
    EXPECT_TRUE(needsOutline(plannerColor(QStringLiteral("clYellow")), prata));
    EXPECT_TRUE(needsOutline(QColor(Qt::white), QColor(0xFF, 0xFF, 0x80)));
    for (const char* boa : {"clGreen", "clRed", "clBlue", "clBlack"})
        EXPECT_FALSE(needsOutline(plannerColor(QString::fromLatin1(boa)), prata)) << boa;
    EXPECT_FALSE(needsOutline(QColor(), prata));
}

// Orders with a key, a slaughter day, a wanted position, a text and a state.
class Planner : public erp::test::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        table.AddFieldDef("ID", FieldType::Integer);
        table.AddFieldDef("DIA", FieldType::Date);
        table.AddFieldDef("POS", FieldType::Integer);
        table.AddFieldDef("TEXTO", FieldType::String);
        table.AddFieldDef("SIT", FieldType::String);
        table.CreateDataSet();
        addRow(table, {{"ID", 7}, {"DIA", QDate(2025, 1, 31)}, {"POS", 0}, {"TEXTO", "sete"}, {"SIT", "FE"}});
        addRow(table,
               {{"ID", 12}, {"DIA", QDate(2025, 1, 31)}, {"POS", 1}, {"TEXTO", "doze"}, {"SIT", "PE"}});
        addRow(table,
               {{"ID", 30}, {"DIA", QDate(2025, 1, 31)}, {"POS", 2}, {"TEXTO", "trinta"}, {"SIT", "PE"}});
        addRow(table,
               {{"ID", 40}, {"DIA", QDate(2025, 2, 3)}, {"POS", 0}, {"TEXTO", "quarenta"}, {"SIT", "PE"}});
        addRow(table,
               {{"ID", 50}, {"DIA", QDate(2025, 3, 30)}, {"POS", 0}, {"TEXTO", "fora"}, {"SIT", "PE"}});
        table.First();

        planner = new DayPlanner;
        planner->resize(800, 500);
        itens.setPlanner(planner);
        itens.StartTimeField = "DIA";
        itens.KeyField = "ID";
        itens.ResourceField = "POS";
        itens.NotesField = "TEXTO";
        itens.OnFieldsToItem = [](PlannerItem& item, const PlannerItemSource::Row& row) {
            if (row.text("SIT") == QLatin1String("FE")) item.color = Qt::red;
        };
        itens.setPeriod(QDate(2025, 1, 17), QDate(2025, 2, 14));
        itens.setDataSource(&ds);
    }

    db::ClientDataset table;
    db::DataSource ds{&table};
    DayPlanner* planner = nullptr;
    PlannerItemSource itens;
};

TEST_F(Planner, ItemsTakeTheirDayAndPositionWithinThePeriod) {
    EXPECT_EQ(planner->dayCount(), 29);
    EXPECT_EQ(planner->dayCaption(0), QStringLiteral("17/01/2025"));
    EXPECT_EQ(planner->dayCaption(28), QStringLiteral("14/02/2025"));
    ASSERT_EQ(planner->placedItems().size(), 4u); // the March order lies outside
    EXPECT_EQ(planner->itemAt(QDate(2025, 1, 31), 0)->key.toInt(), 7);
    EXPECT_EQ(planner->itemAt(QDate(2025, 1, 31), 2)->key.toInt(), 30);
    EXPECT_EQ(planner->itemAt(QDate(2025, 1, 31), 0)->color, QColor(Qt::red));
    EXPECT_FALSE(planner->itemAt(QDate(2025, 1, 31), 1)->color.isValid());
    EXPECT_EQ(planner->itemAt(QDate(2025, 2, 3), 0)->text, QStringLiteral("quarenta"));
}

TEST_F(Planner, ClashesMoveDownAndOverflowIsCounted) {
    planner->setPositions(3);
    table.Append();
    table.FieldByName("ID")->SetValue(99);
    table.FieldByName("DIA")->SetValue(QDate(2025, 1, 31));
    table.FieldByName("POS")->SetValue(0);
    table.Post(); // a fourth order of the day wanting the first position
    EXPECT_EQ(planner->overflow(QDate(2025, 1, 31)), 1);
    EXPECT_EQ(planner->dayCaption(14), QStringLiteral("31/01/2025 (+1)"));

    planner->setPositions(100);
    EXPECT_EQ(planner->itemAt(QDate(2025, 1, 31), 3)->key.toInt(), 99);
    EXPECT_EQ(planner->overflow(QDate(2025, 1, 31)), 0);
}

TEST_F(Planner, SelectionAndDatasetFollowEachOther) {
    showWith(planner);
    // The dataset's current row is selected.
    EXPECT_EQ(planner->selectedKey().toInt(), 7);
    table.Locate("ID", 40);
    EXPECT_EQ(planner->selectedKey().toInt(), 40);

    // A click on an item moves the dataset; a double click reports the key.
    planner->setLeftColumn(14);
    const PlannerItem* doze = planner->itemAt(QDate(2025, 1, 31), 1);
    const QPoint centro = planner->itemRect(*doze).center();
    QSignalSpy duplo(planner, &DayPlanner::itemDoubleClicked);
    // The second click of a pair that began on a message box (it closed the box) is no double click here;
    // as the window system gives it: a press, then the double click.
    QTest::mousePress(planner->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(planner->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseRelease(planner->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_EQ(duplo.count(), 0);
    QTest::mouseClick(planner->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_EQ(table.FieldByName("ID")->AsInteger(), 12);
    // Both clicks on the planner.
    QTest::mouseClick(planner->viewport(), Qt::LeftButton, {}, centro);
    QTest::mousePress(planner->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(planner->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseRelease(planner->viewport(), Qt::LeftButton, {}, centro);
    ASSERT_EQ(duplo.count(), 1);
    EXPECT_EQ(duplo.at(0).at(0).toInt(), 12);
    // A click on an empty cell changes nothing.
    QTest::mouseClick(planner->viewport(), Qt::LeftButton, {},
                      centro + QPoint(0, 3 * planner->positionHeight()));
    EXPECT_EQ(table.FieldByName("ID")->AsInteger(), 12);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Planner, ArrowKeysWalkBetweenItems) {
    showWith(planner);
    focus(planner);
    struct Passo {
        Qt::Key key;
        int expected;
    };
    // From 7 (31/01, 0): down to 12 and 30, stays at the last; right to the nearest day's nearest item (40);
    // left back to 31/01 at the nearest position (7).
    for (const Passo& p :
         {Passo{Qt::Key_Down, 12}, Passo{Qt::Key_Down, 30}, Passo{Qt::Key_Down, 30}, Passo{Qt::Key_Up, 12},
          Passo{Qt::Key_Right, 40}, Passo{Qt::Key_Right, 40}, Passo{Qt::Key_Left, 7}}) {
        QTest::keyClick(planner, p.key);
        EXPECT_EQ(table.FieldByName("ID")->AsInteger(), p.expected) << p.key;
    }
    QSignalSpy duplo(planner, &DayPlanner::itemDoubleClicked);
    QTest::keyClick(planner, Qt::Key_Return);
    EXPECT_EQ(duplo.count(), 1);
}

TEST_F(Planner, EditedRowIsRedrawnAfterPost) {
    table.Locate("ID", 40);
    table.Edit();
    table.FieldByName("DIA")->SetValue(QDate(2025, 2, 5));
    table.FieldByName("TEXTO")->SetValue(QStringLiteral("mudou"));
    EXPECT_EQ(planner->itemAt(QDate(2025, 2, 3), 0)->text, QStringLiteral("quarenta"));
    table.Post();
    EXPECT_EQ(planner->itemAt(QDate(2025, 2, 3), 0), nullptr);
    EXPECT_EQ(planner->itemAt(QDate(2025, 2, 5), 0)->text, QStringLiteral("mudou"));
    EXPECT_EQ(planner->selectedKey().toInt(), 40);
}

TEST_F(Planner, LeftColumnScrollsToTheDay) {
    showWith(planner);
    planner->setLeftColumn(14);
    EXPECT_EQ(planner->leftColumn(), 14);
    EXPECT_EQ(planner->itemRect(*planner->itemAt(QDate(2025, 1, 31), 0)).left(), 0);

    // A click on an item half out of sight selects it where it is: the planner does not scroll under the
    // mouse, so the second click of a double click lands on the same item.
    // The rows read again (a save, a state change) leave the planner where it was, whichever row is current.
    planner->setLeftColumn(17);
    table.First();
    planner->selectKey(QVariant()); // as a closed dataset leaves it
    table.DisableControls();
    table.EnableControls();
    EXPECT_EQ(planner->leftColumn(), 17);
    EXPECT_EQ(planner->selectedKey().toInt(), 7);

    planner->resize(700, 500);
    planner->setLeftColumn(14);
    const PlannerItem* cortado = nullptr;
    for (const PlannerItem* i : planner->placedItems()) {
        const QRect r = planner->itemRect(*i);
        if (r.left() < planner->viewport()->width() && r.right() >= planner->viewport()->width()) cortado = i;
    }
    ASSERT_NE(cortado, nullptr) << "the fixture has an item cut at the right edge";
    const QVariant chave = cortado->key;
    const QPoint ponto(planner->viewport()->width() - 5, planner->itemRect(*cortado).center().y());
    QTest::mouseClick(planner->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(planner->leftColumn(), 14);
    EXPECT_EQ(planner->selectedKey(), chave);
}

} // namespace
