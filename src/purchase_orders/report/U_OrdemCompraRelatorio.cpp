/*
 * Holds the queries and the two layouts of a purchase order's reports and turns either one into
 * PDF bytes. AbreRelatorio opens the main query for one order; while a report prints, its group
 * footer opens the detail queries for the order of that group, and FechaRelatorio closes them all.
 * Pdf runs the whole round of opening, printing, reading back and closing. Both layouts share the
 * same queries, so one object can serve only one report at a time.
 */
#include "purchase_orders/report/U_OrdemCompraRelatorio.h"

#include <QFile>
#include <QTemporaryDir>

#include "frame/U_Funcoes.h"
#include "platform/os/Os.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportOutput.h"
#include "purchase_orders/report/OrdemCompraRelatorioSql.h"

using erp::db::FieldType;

namespace erp::purchase_orders {

namespace {

// Sets up one query and declares its listed columns, `textos` as text and `numeros` as floating
// point. The names must match the columns of the SQL.
void prepara(erp::db::Query& q, const char* nome, const QString& sql,
             std::initializer_list<const char*> textos, std::initializer_list<const char*> numeros) {
    q.Name = QString::fromLatin1(nome);
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SetSQL(sql);
    for (const char* t : textos)
        q.DeclareFieldType(QString::fromUtf8(t), FieldType::String);
    for (const char* n : numeros)
        q.DeclareFieldType(QString::fromUtf8(n), FieldType::Float);
}

} // namespace

RelatorioOrdemCompra::RelatorioOrdemCompra(QObject* parent) : QObject(parent) {
    prepara(Q_Relatorio, "Q_Relatorio", sql::Relatorio,
            {"ENDERECOEMPRESA", "CIDADEEMPRESA", "FONEFAX", "CNPJ_INSCRICAO", "USUARIO", "TIPOPESO",
             "TIPOFRETE", "CPF_CNPJ", "ENDERECO"},
            {"KM_FRETE", "VALORITEM", "VALOR_TOTAL", "QUANTIDADE_CABECAS"});
    prepara(Q_RelatorioAdiantamento, "Q_RelatorioAdiantamento", sql::RelatorioAdiantamento, {"DEDUZIR"}, {});
    prepara(QNegociacaoEspecie, "QNegociacaoEspecie", sql::NegociacaoEspecie, {"LABEL_PRECOS_NEGOCIADOS"},
            {});
    prepara(Q_Forma_Pagamento, "Q_Forma_Pagamento", sql::FormaPagamento,
            {"DESCRICAO_FORMA_PAGAMENTO", "STATUS_CX"}, {"VALOR_PARCELA", "CAIXA_DISPONIVEL"});
    montaRelatorio();
    montaAnexo();
}

RelatorioOrdemCompra::~RelatorioOrdemCompra() = default;

void RelatorioOrdemCompra::AbreRelatorio(double idOrdemCompra) {
    // Closed first so that Open runs again with the new number instead of keeping the rows of the
    // previous order. The three detail queries are not opened here but by the group footer.
    Q_Relatorio.Close();
    Q_Relatorio.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(idOrdemCompra);
    Q_Relatorio.Open();
    // The time is read once so that both reports carry the same one.
    const QDateTime agora = erp::os::Clock::now();
    ppReport1.setPrintDateTime(agora);
    ppReportAnexo.setPrintDateTime(agora);
}

// Closes all four whatever was opened: a caller that only reads Q_Relatorio never opened the
// detail queries.
void RelatorioOrdemCompra::FechaRelatorio() {
    for (erp::db::Query* q :
         {&Q_Relatorio, &Q_RelatorioAdiantamento, &QNegociacaoEspecie, &Q_Forma_Pagamento})
        q->Close();
}

void RelatorioOrdemCompra::abrePorOrdem(erp::db::Query& q, const QVariant& idOrdemCompra) {
    q.Close();
    q.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(idOrdemCompra.toDouble());
    q.Open();
}

QByteArray RelatorioOrdemCompra::Pdf(erp::report::BandedReport& relatorio, double idOrdemCompra) {
    // Set up before the opening, so the queries are closed even when opening, printing or reading
    // raises. The caller finds them closed after Pdf.
    struct Fecha {
        RelatorioOrdemCompra* r;
        ~Fecha() { r->FechaRelatorio(); }
    } fecha{this};
    AbreRelatorio(idOrdemCompra);
    // Written where only this user reads, then taken back as bytes.
    QTemporaryDir pasta(erp::os::tempFolder() + QStringLiteral("ordem-compra-XXXXXX"));
    if (!pasta.isValid())
        throw erp::report::ReportError(
            QStringLiteral("Não foi possível criar a pasta temporária do relatório."));
    const QString nome = erp::report::print(relatorio, erp::report::Device::PDFFile,
                                            pasta.filePath(QStringLiteral("ORDEM_COMPRA.PDF")));
    // No file name from the print gives empty bytes and not an exception, so a caller has to tell
    // that case apart.
    if (nome.isEmpty()) return {};
    // Declared after `pasta`, so it is destroyed first: the file is closed before the temporary
    // folder is deleted with everything in it. The bytes are already read by then.
    QFile arquivo(nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw erp::report::ReportError(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(nome));
    return arquivo.readAll();
}

// Once per list: later reports keep the logo already loaded.
void RelatorioOrdemCompra::ppReport1BeforePrint() {
    if (!ppImage1 || !ppImage1->isVisible() || ppImage1Tag != 0) return;
    // Marked before the loading starts, so a logo that failed once is not tried again for each
    // report.
    ppImage1Tag = 1;
    try {
        const QImage logo = RetornaLogotipoEmpresa();
        ppImage1->setImage(logo);
        if (ppImageAnexo) ppImageAnexo->setImage(logo);
    } catch (...) {
        // A missing logo never stops the report.
    }
}

void RelatorioOrdemCompra::ppHeaderBand1BeforePrint() {
    ppLabelTitulo->setText(QStringLiteral("Ordem de Compra ") +
                           VarToStr(ppReport1.currentValue(QStringLiteral("ID_ORDEM_COMPRA_GADO"))));
}

// The group's order, not the cursor's: the report has read past the group's last row by now.
void RelatorioOrdemCompra::ppGroupFooterBand1BeforePrint(erp::report::BandedReport& relatorio) {
    const QVariant ordem = relatorio.currentValue(QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    abrePorOrdem(Q_RelatorioAdiantamento, ordem);
    // The advances are needed by both reports; the price and payment queries below only by the
    // attachment, which is recognised by its address.
    if (&relatorio != &ppReportAnexo) return;
    abrePorOrdem(QNegociacaoEspecie, ordem);
    // The company is left null, and this must be done before abrePorOrdem, which sets only the
    // order number and then opens the query.
    Q_Forma_Pagamento.ParamByName(QStringLiteral("CODIGO_EMPRESA")).Clear();
    abrePorOrdem(Q_Forma_Pagamento, ordem);
}

void RelatorioOrdemCompra::ppGroupHeaderBand2BeforePrint() {
    // The band is hidden when the justification is null, empty or only blanks: a text of three
    // spaces is trimmed to nothing and counts as none. It is set again at each group, so one
    // order's result does not carry over to the next.
    ppGroupHeaderBand2->setVisible(!ppReportAnexo.currentValue(QStringLiteral("JUSTIFICATIVA_ACIMA_TABELA"))
                                        .toString()
                                        .trimmed()
                                        .isEmpty());
}

} // namespace erp::purchase_orders
