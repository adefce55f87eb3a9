/*
 * Lists the accounting inconsistencies of the current database session in a read-only grid and
 * prints the same rows as a banded report. The constructor prepares query, grid and report layout;
 * FormCreate then fetches the header texts and opens the query. Printing reads the rows through a
 * pipeline over the grid's own data set, so list and report share one cursor. Just before
 * printing, the company and period texts are copied into the header labels.
 */
#include "forms/U_ProcessarContabilizacaoInconsistencia.h"

#include "forms/FormParts.h"
#include "frame/U_Funcoes.h"
#include "platform/core/Format.h"
#include "platform/report/BandedReport.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

using erp::ui::connectHandler;
namespace report = erp::report;

namespace {

// The package's id_sessao limits the rows to the current session. The description comes twice: i.*
// brings the full descricao_erro for the report, while the first 250 characters, as descricao, go
// to the grid.
const QString kSqlInconsistencia =
    QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao\n"
                   "  from torqa_fis.inconsistencia_contabilizacao i\n"
                   " where i.id_sessao = torqa_fis.pkg_inconsistencia_contabil.id_sessao\n"
                   " order by i.data, i.especie");

// The report reads the list's rows where they are.
class DataSetPipeline : public report::DataPipeline {
public:
    // Keeps a reference, not a copy, so the data set must outlive the pipeline.
    explicit DataSetPipeline(erp::db::DataSet& dataSet) : m_dataSet(dataSet) {}
    // Moves the data set's real cursor, and with it the current row of the list on screen.
    void First() override { m_dataSet.First(); }
    void Next() override { m_dataSet.Next(); }
    bool Eof() const override { return m_dataSet.Eof(); }
    // A name the query does not return gives an invalid QVariant instead of an error, so a
    // mistyped column name does not stop the report.
    QVariant Value(const QString& fieldName) const override {
        erp::db::Field* field = m_dataSet.FindField(fieldName);
        return field ? field->Value() : QVariant();
    }
    QStringList FieldNames() const override {
        QStringList names;
        for (int i = 0; i < m_dataSet.FieldCount(); ++i)
            names << m_dataSet.Fields(i)->FieldName();
        return names;
    }

private:
    erp::db::DataSet& m_dataSet;
};

// One report column: its title, its field, and the left edge and width used for both the title
// label and the value below it. Titles are read as UTF-8 because of their accents; field names are
// plain ASCII.
struct Coluna {
    const char* titulo;
    const char* campo;
    double esquerda;
    double largura;
};
// Each column starts one unit after the previous one ends: "Chave" runs from 36 to 70 and
// "Espécie" starts at 71. The last ends at 113 + 84 = 197, the length of the ruled lines, so
// widening one column means shifting those after it.
const Coluna kColunas[] = {
    {"Empresa", "CODIGO_EMPRESA", 0, 16}, {"Data", "DATA", 17, 18},
    {"Chave", "CHAVE", 36, 34},           {"Espécie", "ESPECIE", 71, 16},
    {"Documento", "DOCUMENTO", 88, 24},   {"Descrição", "DESCRICAO_ERRO", 113, 84},
};

} // namespace

// Sets everything up with the query still closed; FormCreate opens it once the header texts are
// known.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    resize(760, 420);

    B_Imprime = erp::forms::addBarButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                         QStringLiteral("Imprimir o relatório"));

    Q_Inconsistencia.Name = QStringLiteral("Q_Inconsistencia");
    Q_Inconsistencia.DatabaseName = QStringLiteral("Data_Base");
    Q_Inconsistencia.SQL().SetText(kSqlInconsistencia);
    DataSource1.SetDataSet(&Q_Inconsistencia);
    // Set on each opening rather than here, where the query has not been opened and its fields may
    // not exist yet.
    Q_Inconsistencia.AfterOpen = [](erp::db::DataSet& ds) {
        ds.FieldByName(QStringLiteral("DATA"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    };

    DBGrid1 = new erp::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DataSource1);
    std::vector<erp::ui::GridColumn> colunas;
    // These columns are separate from kColunas: widths suit the grid, and the description uses the
    // shortened DESCRICAO where the report prints DESCRICAO_ERRO. A new field has to be added in
    // both places to appear in both.
    for (const auto& [titulo, campo, largura] :
         {std::tuple{"Empresa", "CODIGO_EMPRESA", 70}, std::tuple{"Data", "DATA", 85},
          std::tuple{"Chave", "CHAVE", 130}, std::tuple{"Espécie", "ESPECIE", 70},
          std::tuple{"Documento", "DOCUMENTO", 100}, std::tuple{"Descrição", "DESCRICAO", 280}}) {
        erp::ui::GridColumn c;
        c.fieldName = QString::fromUtf8(campo);
        c.caption = QString::fromUtf8(titulo);
        c.width = largura;
        colunas.push_back(c);
    }
    DBGrid1->setColumns(std::move(colunas));
    DBGrid1->setRecordCountFooter(0);
    ClientLayout()->addWidget(DBGrid1);

    buildReport();
    connectHandler(B_Imprime, &QToolButton::clicked, this,
                   &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // The grid is a child widget, deleted only by the QWidget base destructor, when the data
    // source member is already destroyed. Detaching it here keeps it from reaching that object.
    DBGrid1->setDataSource(nullptr);
}

// The pipeline is created first because the report takes a bare pointer to it. Both stay owned by
// the form, and the label pointers kept below point into Relatorio, so they are valid only as long
// as this report exists.
void TF_ProcessarContabilizacaoInconsistencia::buildReport() {
    m_pipeline = std::make_unique<DataSetPipeline>(Q_Inconsistencia);
    Relatorio = std::make_unique<report::BandedReport>(m_pipeline.get());
    Relatorio->setDocumentTitle(QStringLiteral("Relação Inconsistências Contabilização"));
    report::ReportFont negrito;
    negrito.bold = true;
    report::ReportFont titulo = negrito;
    titulo.pointSize = 12;

    report::Band& cabecalho = Relatorio->pageHeader();
    cabecalho.setHeight(28);
    report::Label& tituloLabel =
        cabecalho.addLabel(QStringLiteral("Relação Inconsistências Contabilização"), QRectF(0, 0, 197, 7));
    tituloLabel.setFont(titulo);
    tituloLabel.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    cabecalho.addLabel(QStringLiteral("Empresa:"), QRectF(0, 9, 18, 5)).setFont(negrito);
    // Left empty, like the period label, until RelatorioBeforePrint fills it; the texts are not
    // known yet when the constructor runs.
    pplbEmpresa = &cabecalho.addLabel(QString(), QRectF(19, 9, 120, 5));
    pplbEmpresa->setName(QStringLiteral("pplbEmpresa"));
    cabecalho.addLabel(QStringLiteral("Período:"), QRectF(0, 15, 18, 5)).setFont(negrito);
    pplbPeriodo = &cabecalho.addLabel(QString(), QRectF(19, 15, 120, 5));
    pplbPeriodo->setName(QStringLiteral("pplbPeriodo"));
    for (const Coluna& c : kColunas)
        cabecalho.addLabel(QString::fromUtf8(c.titulo), QRectF(c.esquerda, 22, c.largura, 5))
            .setFont(negrito);
    cabecalho.addLine(QPointF(0, 27.5), QPointF(197, 27.5));

    report::Band& detalhe = Relatorio->detail();
    detalhe.setHeight(5);
    // Uses the same table as the titles above, which keeps each value under its heading.
    for (const Coluna& c : kColunas) {
        const QRectF area(c.esquerda, 0, c.largura, 5);
        const QString campo = QString::fromLatin1(c.campo);
        // The full error text can be long, so it gets a memo; the other fields are plain data
        // texts.
        if (campo == QLatin1String("DESCRICAO_ERRO")) {
            detalhe.addMemo(campo, area);
        } else {
            report::DataText& texto = detalhe.addDataText(campo, area);
            // The format given to the query's field does not carry over, because the pipeline
            // hands the report the raw value. It has to be repeated here.
            if (campo == QLatin1String("DATA")) texto.setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        }
    }

    report::Band& rodape = Relatorio->pageFooter();
    rodape.setHeight(8);
    rodape.addLine(QPointF(0, 0.5), QPointF(197, 0.5));
    rodape.addLabel(QStringLiteral("Torqa - Sistemas Corporativos - RB"), QRectF(0, 2, 80, 5));
    rodape.addLabel(QStringLiteral("Emissão:"), QRectF(110, 2, 15, 5));
    rodape.addSystemField(report::SystemFieldKind::Date, QRectF(125, 2, 25, 5))
        .setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    rodape.addLabel(QStringLiteral("Pag.:"), QRectF(172, 2, 10, 5));
    rodape.addSystemField(report::SystemFieldKind::PageNumber, QRectF(182, 2, 15, 5))
        .setDisplayFormat(QStringLiteral("%1"));

    Relatorio->setBeforePrint([this](report::BandedReport&) { RelatorioBeforePrint(); });
}

// The texts are prepared before the query opens. The period starts and ends on the same day, today
// by the server's clock rather than the workstation's.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = RetornaNomeEmpresa(RetornaEmpresaAtual().toDouble());
    const QString hoje = erp::core::DateToStr(RetornaDataHoraServidor());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
    Q_Inconsistencia.Open();
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() {
    TF_Single_Form5::FormShow();
}

// Goes straight to the printer device, without the screen preview.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    report::print(*Relatorio, report::Device::Printer);
}

// Copies the texts at print time, so the report shows the values they hold then, not those from
// when the layout was built.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    pplbEmpresa->setText(sEmpresaContabil);
    pplbPeriodo->setText(sPeriodoContabil);
}
