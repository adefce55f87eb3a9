// The report viewer form: generation when shown, page buttons and field, keys, zoom, and the screen
// device showing reports in it.
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "forms/NumEdit.h"
#include "forms/U_Preview.h"
#include "platform/report/BandedReport.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/VectorPipeline.h"
#include "support/ModalStep.h"

using namespace erp::report;
using erp::test::ModalStep;

namespace {

// Three pages of numbered rows; counts its generations.
class Contador : public Report {
public:
    // The default of 70 rows, each 10 high, fills the three pages that the tests below expect.
    explicit Contador(int linhas = 70) : bands(&pipe) {
        pipe.setFields({"N"});
        for (int i = 1; i <= linhas; ++i)
            pipe.addRow({i});
        bands.detail().setHeight(10);
        bands.detail().addDataText("N", QRectF(0, 0, 50, 10));
    }
    // Counts the calls, so a test can tell whether the viewer reused the pages it had or asked for
    // them again.
    Document generate() override {
        ++geracoes;
        return bands.generate();
    }

    // Must stay declared before bands: members are built in declaration order, and bands receives
    // the address of pipe in its constructor.
    VectorPipeline pipe;
    BandedReport bands;
    int geracoes = 0;
};

// Runs `passos` on the viewer once it is up, then closes it with its exit button.
void executa(TF_Preview& form, Contador& relatorio, const std::function<void(TF_Preview&)>& passos) {
    // Execute blocks while the viewer is open, so the step is prepared first and runs from inside
    // that call. A failed ASSERT in the step leaves only the lambda and skips the exit button,
    // which is why the state is checked again after Execute.
    ModalStep<> acao([&](QWidget& janela) {
        ASSERT_EQ(&janela, &form);
        passos(form);
        form.B_Sair->click();
    });
    form.Execute(relatorio);
    ASSERT_TRUE(acao.ran());
    EXPECT_FALSE(acao.leftOpen()) << "Sair closes the viewer";
}

// Sends the key to the page field, which normally has the focus and from which the viewer is
// driven by keyboard.
void tecla(TF_Preview& form, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(form.NumEdit1, Qt::Key(key), mods);
}

TEST(Preview, GeneratesWhenShownOncePerShowing) {
    Contador relatorio;
    TF_Preview form;
    form.AfterConstruction();
    EXPECT_EQ(form.Caption(), "Visualização");
    // Nothing has been generated yet, so there is no page count to show.
    EXPECT_EQ(form.L_Status->text(), "...");
    QStringList zoom;
    for (int i = 0; i < form.AdrockComboBox1->count(); ++i)
        zoom << form.AdrockComboBox1->itemText(i);
    EXPECT_EQ(zoom, QStringList({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%",
                                 "75%", "100%", "150%"}));

    executa(form, relatorio, [&](TF_Preview& f) {
        EXPECT_TRUE(f.IsExecuted());
        EXPECT_EQ(f.ppViewer1->pageCount(), 3);
        EXPECT_EQ(f.ppViewer1->currentPage(), 1);
        EXPECT_EQ(f.NumEdit1->Value(), 1);
        EXPECT_EQ(f.L_Status->text(), "Página 1 de 3");
        // The focus coming back to the page field does not generate again.
        f.AdrockComboBox1->setFocus();
        f.NumEdit1->setFocus();
    });
    EXPECT_EQ(relatorio.geracoes, 1);

    // The same form is shown a second time: it must start again at the first page and the first
    // zoom item, whatever was left from the showing before.
    executa(form, relatorio, [](TF_Preview& f) {
        EXPECT_EQ(f.AdrockComboBox1->currentIndex(), 0);
        EXPECT_EQ(f.ppViewer1->currentPage(), 1);
    });
    EXPECT_EQ(relatorio.geracoes, 2) << "each showing generates the report again";
}

TEST(Preview, PageButtonsAndPageField) {
    Contador relatorio;
    TF_Preview form;
    executa(form, relatorio, [](TF_Preview& f) {
        const struct {
            QToolButton* botao;
            // Each click starts from the page the previous one left, so the order of the entries
            // matters: last, previous, first, next, next. The final click on next is already on
            // page 3 and must stay there.
            int pagina;
        } passos[] = {{f.SpeedButton6, 3}, {f.SpeedButton4, 2}, {f.SpeedButton3, 1},
                      {f.SpeedButton5, 2}, {f.SpeedButton5, 3}, {f.SpeedButton5, 3}};
        for (const auto& p : passos) {
            p.botao->click();
            EXPECT_EQ(f.ppViewer1->currentPage(), p.pagina) << p.botao->objectName().toStdString();
            EXPECT_EQ(f.NumEdit1->Value(), p.pagina);
            EXPECT_EQ(f.L_Status->text(), QStringLiteral("Página %1 de 3").arg(p.pagina));
        }
        // A typed page is shown on Enter; one past the end shows the last.
        f.SpeedButton3->click();
        // Selecting the text first makes the digit replace the page number instead of being added
        // to it.
        f.NumEdit1->selectAll();
        QTest::keyClicks(f.NumEdit1, "2");
        tecla(f, Qt::Key_Return);
        EXPECT_EQ(f.ppViewer1->currentPage(), 2);
        f.NumEdit1->selectAll();
        QTest::keyClicks(f.NumEdit1, "9");
        tecla(f, Qt::Key_Return);
        EXPECT_EQ(f.ppViewer1->currentPage(), 3);
        // The field is corrected as well: the typed 9 becomes 3, the page really shown.
        EXPECT_EQ(f.NumEdit1->Value(), 3);
    });
}

TEST(Preview, KeysOfThePageField) {
    Contador relatorio;
    TF_Preview form;
    executa(form, relatorio, [](TF_Preview& f) {
        ReportViewer& v = *f.ppViewer1;
        // The range changes once the scroll bars settle, so the bottom is read each time.
        auto fundo = [&v] { return v.verticalRange() - v.verticalVisible(); };
        // The steps below add up to 11 increments from the top, one for Down and ten for Page
        // Down. On a page that hardly scrolls, the positions would be cut off at the bottom and
        // the sums would not hold.
        ASSERT_GT(fundo(), 10 * v.verticalIncrement()) << "the page must be taller than the window";

        tecla(f, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(v.currentPage(), 3);
        tecla(f, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(v.currentPage(), 1);
        tecla(f, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(v.currentPage(), 1) << "Ctrl alone";

        tecla(f, Qt::Key_Down);
        EXPECT_EQ(v.verticalPosition(), v.verticalIncrement());
        tecla(f, Qt::Key_PageDown);
        EXPECT_EQ(v.verticalPosition(), 11 * v.verticalIncrement());
        tecla(f, Qt::Key_Up);
        EXPECT_EQ(v.verticalPosition(), 10 * v.verticalIncrement());
        // End alone goes to the bottom of the current page; only with Ctrl does it change to the
        // last page.
        tecla(f, Qt::Key_End);
        EXPECT_EQ(v.verticalPosition(), fundo());
        // Already at the bottom, Page Down has nothing left to scroll and turns the page. Page Up
        // does the same in reverse from the top.
        tecla(f, Qt::Key_PageDown);
        EXPECT_EQ(v.currentPage(), 2);
        EXPECT_EQ(v.verticalPosition(), 0) << "the next page from its top";
        tecla(f, Qt::Key_PageUp);
        EXPECT_EQ(v.currentPage(), 1);
        EXPECT_EQ(v.verticalPosition(), fundo()) << "the previous page from its bottom";
        tecla(f, Qt::Key_Home);
        EXPECT_EQ(v.verticalPosition(), 0);

        // Page Down at the bottom of the last page leaves it at the top of that page.
        tecla(f, Qt::Key_End, Qt::ControlModifier);
        tecla(f, Qt::Key_End);
        tecla(f, Qt::Key_PageDown);
        EXPECT_EQ(v.currentPage(), 3);
        EXPECT_EQ(v.verticalPosition(), 0);
    });
}

TEST(Preview, ZoomChoices) {
    Contador relatorio;
    TF_Preview form;
    executa(form, relatorio, [](TF_Preview& f) {
        // Selects the item and then calls the change handler itself, so the new zoom is in force
        // when the percentage is read.
        auto escolhe = [&](int item) {
            f.AdrockComboBox1->setCurrentIndex(item);
            f.AdrockComboBox1Change();
            return f.ppViewer1->zoomPercent();
        };
        EXPECT_EQ(f.ppViewer1->zoomMode(), ReportViewer::ZoomMode::PageWidth);
        EXPECT_DOUBLE_EQ(escolhe(2), 100);
        EXPECT_DOUBLE_EQ(escolhe(7), 100) << "Tamanho Normal and 100% are the same";
        EXPECT_DOUBLE_EQ(escolhe(3), 10);
        EXPECT_DOUBLE_EQ(escolhe(8), 150);
        // Kept for comparison, because the percentages of the two fitted modes depend on the
        // window size and cannot be given as fixed numbers.
        const double inteira = escolhe(1);
        EXPECT_EQ(f.ppViewer1->zoomMode(), ReportViewer::ZoomMode::WholePage);
        EXPECT_GT(escolhe(0), inteira) << "an A4 page's width fills more than the whole page";
        EXPECT_EQ(f.ppViewer1->zoomMode(), ReportViewer::ZoomMode::PageWidth);
        EXPECT_EQ(f.focusWidget(), f.NumEdit1) << "the page field takes the focus back";
    });
}

TEST(Preview, MenuShortcutsWorkFromThePageField) {
    Contador relatorio;
    TF_Preview form;
    // Does not go through executa, which closes the viewer with its button; here Esc has to do it.
    ModalStep<> acao([&](QWidget&) {
        ASSERT_EQ(form.focusWidget(), form.NumEdit1);
        tecla(form, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(form.focusWidget(), form.AdrockComboBox1) << "Ctrl+Z is the zoom, not the edit's undo";
        QTest::keyClick(form.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(form.focusWidget(), form.NumEdit1);
        tecla(form, Qt::Key_Escape);
    });
    form.Execute(relatorio);
    ASSERT_TRUE(acao.ran());
    EXPECT_FALSE(acao.leftOpen()) << "Esc closes the viewer";
}

TEST(Preview, ScreenDeviceShowsTheGeneratedPagesInAViewerCreatedForTheCall) {
    Contador relatorio;
    // Printing to the screen device needs this presenter installed first; it is what opens the
    // viewer for the generated document.
    erp::forms::InstallPreviewPresenter();
    ASSERT_FALSE(F_Preview);
    int paginas = 0;
    ModalStep<> acao([&](QWidget& janela) {
        auto* form = qobject_cast<TF_Preview*>(&janela);
        ASSERT_TRUE(form);
        EXPECT_EQ(form, F_Preview.data());
        // Copied out during the call, as the viewer no longer exists once print returns.
        paginas = form->ppViewer1->pageCount();
        form->Sair1->trigger();
    });
    print(relatorio, Device::Screen);
    ASSERT_TRUE(acao.ran());
    EXPECT_EQ(paginas, 3);
    // A count of 2 would mean that the viewer had generated the report again instead of taking the
    // document handed to it.
    EXPECT_EQ(relatorio.geracoes, 1) << "the pages the device generated are shown as they are";
    EXPECT_FALSE(F_Preview) << "released after the call";
}

} // namespace
