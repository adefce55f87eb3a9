/*
 * Prints the payment receipts for a selection of titles, asking for a payment date first when the
 * layout needs one. ImprimeRecibo reads the layout setting, runs the prompt, has coletaRecibos
 * fill the result members from the database, and builds the report from them for the preview or a
 * PDF file. The collected receipts, company and layout stay in members after the call, so the
 * steps share them. The date must be settled before collecting, and the selection must be written
 * before the receipt statements run, inside one transaction.
 */
#include "payables/receipts/U_Titulo_Pagar_DataPagamento.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "forms/U_Preview.h"
#include "frame/U_Funcoes.h"
#include "payables/receipts/ReciboSql.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"

using erp::db::Query;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;
namespace pay = erp::payables;
namespace sql = erp::payables::sql_recibo;

namespace {

// Opens a statement on the application's database with its parameters bound by name. The caller
// owns the returned query, which stays open until the pointer goes away.
std::unique_ptr<Query> abre(const QString& texto,
                            std::initializer_list<std::pair<const char*, QVariant>> params) {
    auto q = std::make_unique<Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(texto);
    for (const auto& [nome, valor] : params) {
        auto& p = q->ParamByName(QString::fromLatin1(nome));
        // A missing DATA arrives as an invalid variant with no type, so the name decides that it
        // is still bound as a date-time. Any other empty parameter goes through SetValue.
        if (valor.typeId() == QMetaType::QDateTime || (!valor.isValid() && QByteArray(nome) == "DATA"))
            p.SetAsDateTime(valor.toDateTime());
        else
            p.SetValue(valor);
    }
    q->Open();
    return q;
}

// A column that is absent reads the same as a null one, so a misspelt name prints a blank instead
// of raising an error. Names are decoded as UTF-8 because some, such as "Endereço", are accented.
QString texto(Query& q, const char* campo) {
    const erp::db::Field* f = q.FindField(QString::fromUtf8(campo));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Null and absent columns count as zero, which lets the sums and comparisons below work without
// further tests.
double numero(Query& q, const char* campo) {
    const erp::db::Field* f = q.FindField(QString::fromUtf8(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Accepts the forms a date column may come in: date-time, date, or a number of days. Null or
// absent gives an invalid date.
QDate dataDe(Query& q, const char* campo) {
    const erp::db::Field* f = q.FindField(QString::fromUtf8(campo));
    if (!f || f->IsNull()) return {};
    const QVariant v = f->Value();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    // The whole part of the number is the day and the fraction the time, so 46000.75 is cut to
    // 46000 before conversion.
    return erp::core::DaysToDateTime(std::floor(v.toDouble())).date();
}

} // namespace

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget* parent) : TFilter(parent) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    SetCaption(QStringLiteral("Informe a data"));
    auto* linha = new QFormLayout;
    data_pagamento = new QLineEdit(this);
    data_pagamento->setObjectName(QStringLiteral("data_pagamento"));
    data_pagamento->setInputMask(QStringLiteral("99/99/9999;_"));
    linha->addRow(new QLabel(QStringLiteral("Data Pagamento"), this), data_pagamento);
    ClientLayout()->addLayout(linha);
    // The base's OK closes at once; this one checks the date first.
    QObject::disconnect(B_OK, &QToolButton::clicked, nullptr, nullptr);
    // Has to follow the disconnect, which removes all the receivers of the click; connected
    // earlier, this one would be removed as well.
    QObject::connect(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    v_lista_valor_liquidado = QStringLiteral("N");
}

// An untouched field holds only the mask's slashes, which do not parse, so it yields an invalid
// date, as does a day like 31/02/2026.
QDate TF_Titulo_Pagar_DataPagamento::dataDoPrompt() const {
    return QDate::fromString(data_pagamento->text(), QStringLiteral("dd/MM/yyyy"));
}

// Leaves its answer in m_confirmado, which ImprimeRecibo reads after the dialog closes. An invalid
// date ends the prompt through the base's cancel and nothing is printed.
void TF_Titulo_Pagar_DataPagamento::B_OKClick() {
    if (!dataDoPrompt().isValid()) {
        erp::ui::dialogs().MessageDlg(QStringLiteral("Informe uma data válida !"), MsgDlgType::Error,
                                      MsgDlgButtons::Ok);
        m_confirmado = false;
        TFilter::B_CancelaClick();
        return;
    }
    m_confirmado = true;
    TFilter::B_OKClick();
}

// Fetches the logo on first use and keeps it. The separate flag matters because a company without
// a logo gives a null image, which would otherwise be fetched again on each call.
const QImage& TF_Titulo_Pagar_DataPagamento::logotipo() {
    if (!m_logotipoLido) {
        m_logotipo = RetornaLogotipoEmpresa();
        m_logotipoLido = true;
    }
    return m_logotipo;
}

// With a file name in arquivoPdf the report goes straight to that file and the outcome is kept in
// ultimoPdf; without one it opens in the preview.
void TF_Titulo_Pagar_DataPagamento::mostra(erp::report::Report& relatorio) {
    if (!arquivoPdf.isEmpty()) {
        ultimoPdf = erp::report::print(relatorio, erp::report::Device::PDFFile, arquivoPdf);
        return;
    }
    erp::forms::ShowInPreview(relatorio);
}

// Runs the whole print. It stops without a report when there is no last payment to suggest, when
// the prompt is not confirmed, or when the first payee has nothing paid.
void TF_Titulo_Pagar_DataPagamento::ImprimeRecibo(const PedidoRecibo& pedido) {
    const pay::Leiaute leiaute = pay::leiauteDe(LeConfiguracao(QStringLiteral("IMPRIME_RECIBO_PAGAR")));
    ultimoLeiaute = leiaute;
    // Emptied before the early returns, so that a cancelled run does not leave the previous
    // receipts behind.
    ultimosRecibos.clear();
    ultimosRecibosTitulo.clear();
    ultimoPdf.clear();
    if (pay::pedeData(leiaute)) {
        // Suggests the date of the current title's last payment. An empty result or a null value
        // leaves `dia` invalid and ends in the warning below.
        auto q = abre(sql::UltimoPagamento, {{"SEQUENCIAL_TITULO_PAGAR", pedido.chaveAtual}});
        QDate dia;
        if (!q->IsEmpty() && !q->Fields(0)->IsNull()) {
            const QVariant v = q->Fields(0)->Value();
            dia = v.typeId() == QMetaType::QDateTime
                      ? v.toDateTime().date()
                      : erp::core::DaysToDateTime(std::floor(v.toDouble())).date();
        }
        if (!dia.isValid()) {
            erp::ui::dialogs().MessageDlg(QStringLiteral("Não existe Pagamento nesta data!"),
                                          MsgDlgType::Warning, MsgDlgButtons::Ok);
            return;
        }
        data_pagamento->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
        // Reset before each prompt: closing the dialog by any way other than OK must not reuse the
        // confirmation of an earlier run.
        m_confirmado = false;
        ShowModal();
        if (!m_confirmado) return;
    }
    // Read after the prompt, since the user may have changed the suggested date. A date outside
    // the accepted range becomes an empty parameter.
    const QVariant dataParametro = pay::parametroData(dataDoPrompt(), QDate::currentDate());

    coletaRecibos(pedido, leiaute, dataParametro);
    const pay::EmpresaRecibo& empresa = ultimaEmpresa;
    if (leiaute != pay::Leiaute::A) {
        // The first payee's paid value decides, as the list's current title is one of its titles.
        double pago = 0;
        if (!ultimosRecibos.empty()) {
            // Layouts C and D print the day's total; the check is on what the payee was paid.
            pago = ultimosRecibos.front().valorPago;
        }
        // Also covers an empty list, as `pago` then keeps its initial zero.
        if (pago <= 0) {
            erp::ui::dialogs().MessageDlg(QStringLiteral("Não existe pagamento para o título ") +
                                              pedido.numeroAtual + QStringLiteral("!"),
                                          MsgDlgType::Warning, MsgDlgButtons::Ok);
            return;
        }
        pay::RelatorioRecibo relatorio(leiaute, empresa, ultimosRecibos);
        mostra(relatorio.relatorio());
    } else {
        pay::RelatorioRecibo relatorio(ultimosRecibosTitulo);
        mostra(relatorio.relatorio());
    }
}

// Fills ultimaEmpresa and one of the two receipt lists: titles for layout A, payees for the
// others. All values are copied out of the queries, so the report needs no open statement.
void TF_Titulo_Pagar_DataPagamento::coletaRecibos(const PedidoRecibo& pedido, pay::Leiaute leiaute,
                                                  const QVariant& dataParametro) {
    ultimosRecibos.clear();
    ultimosRecibosTitulo.clear();
    pay::EmpresaRecibo& empresa = ultimaEmpresa;
    // Cleared field by field through the reset, so a company row that is not found prints blanks
    // and not the previous company's data.
    empresa = {};
    // Layout A draws no logo, so none is fetched for it.
    empresa.logotipo = leiaute == pay::Leiaute::A ? QImage() : logotipo();
    {
        auto q = abre(sql::EmpresaReport, {{"CODIGO_EMPRESA", pedido.empresa}});
        empresa.razaoSocial = texto(*q, "RAZAO_SOCIAL");
        empresa.filial = texto(*q, "Filial");
        empresa.endereco = texto(*q, "Endereço");
        empresa.fone = texto(*q, "FAX");
        empresa.inscricao = texto(*q, "INSCRICAO_ESTADUAL_FORMATADO");
        empresa.cnpj = texto(*q, "CGC_FORMATADO");
        empresa.cidade = texto(*q, "CIDADE");
    }

    // This query runs no statement; it only serves to reach the database object on which the
    // transaction is opened.
    Query ancora;
    ancora.DatabaseName = QStringLiteral("Data_Base");
    erp::db::Database* banco = ancora.database();
    if (!banco) throw erp::db::EDatabaseError(QStringLiteral("Unknown database: Data_Base"));
    {
        // The selection is written and read in this transaction and rolled back with it.
        erp::db::TransactionGuard transacao(*banco, erp::db::TransactionMode::Own);
        // List 0 is emptied before the chosen keys go in, so keys left from another use do not add
        // titles to the receipts.
        LimpaClausulaIn(0);
        for (const QVariant& chave : pedido.chaves)
            InsereClausulaIn(0, chave.toDouble());

        if (leiaute == pay::Leiaute::A) {
            auto q = abre(sql::ReciboLayoutA, {});
            // Layout A makes one receipt per row, with no grouping by payee.
            for (q->First(); !q->Eof(); q->Next()) {
                pay::ReciboTitulo r;
                r.valor = numero(*q, "VALOR");
                // Cents, halves away from zero, as the database rounds.
                r.acrescimos = std::round(numero(*q, "ACRESCIMOS") * 100) / 100;
                r.descontos = std::round(numero(*q, "DESCONTOS") * 100) / 100;
                // Computed from the parts already rounded, so the printed figures add up: 100.00
                // with additions 2.346 and discounts 1.234 gives 100.00 + 2.35 - 1.23 = 101.12.
                r.liquido = std::round((r.valor + r.acrescimos - r.descontos) * 100) / 100;
                r.numero = texto(*q, "NUMERO_TITULO");
                r.banco = texto(*q, "BANCO");
                r.agencia = texto(*q, "AGENCIA");
                r.conta = texto(*q, "CONTA");
                r.nome = texto(*q, "RAZAO_SOCIAL");
                r.endereco = texto(*q, "ENDERECO");
                r.cidade = texto(*q, "CIDADE");
                r.uf = texto(*q, "UF");
                r.cgc = texto(*q, "CGC");
                r.fone = texto(*q, "FONE");
                r.recebemosDe = QStringLiteral("Recebemos de ") + texto(*q, "RAZAO_SOCIAL_EMPRESA").toUpper();
                r.vencimentoPorExtenso = texto(*q, "CIDADE_EMPRESA").toUpper() + QStringLiteral(", ") +
                                         pay::dataPorExtenso(dataDe(*q, "DATA_VENCIMENTO"));
                ultimosRecibosTitulo.push_back(r);
            }
        } else {
            // SO_DO_DIA is 1 for layouts C and D, the ones that prompt for a date, and 0 for the
            // rest.
            auto recibo =
                abre(sql::Recibo, {{"DATA", dataParametro}, {"SO_DO_DIA", pay::pedeData(leiaute) ? 1 : 0}});
            for (recibo->First(); !recibo->Eof(); recibo->Next()) {
                const QString codigo = texto(*recibo, "CODIGO_FORNECEDOR");
                // Only the last receipt is compared, so rows of one payee must come together: A,
                // A, B makes two receipts, while A, B, A would make three. The payee's first row
                // supplies the texts, and later rows can only clear the settled flag.
                if (!ultimosRecibos.empty() && ultimosRecibos.back().codigo == codigo) {
                    // The payee's other settled flag: the full quittance only when all of it is settled.
                    if (numero(*recibo, "BAIXA_LIQUIDADA") == 0) ultimosRecibos.back().liquidada = false;
                    continue;
                }
                pay::ReciboFavorecido r;
                r.codigo = codigo;
                r.nome = texto(*recibo, "RAZAO_SOCIAL_FORNECEDOR");
                r.endereco = texto(*recibo, "ENDERECO_FORNECEDOR");
                r.cidade = texto(*recibo, "CIDADE_FORNECEDOR");
                // The state is added only when there is one, which avoids a dangling " - " after
                // the city.
                if (!texto(*recibo, "UF").isEmpty()) r.cidade += QStringLiteral(" - ") + texto(*recibo, "UF");
                r.cgc = texto(*recibo, "CGC");
                r.titulos = texto(*recibo, "NUMERO_TITULO");
                r.emissoes = texto(*recibo, "EMISSAO");
                r.vencimentos = texto(*recibo, "VENCIMENTO");
                r.observacao = texto(*recibo, "OBSERVACAO");
                r.data = pay::dataPorExtenso(dataDe(*recibo, "ATUAL_EMISSAO"));
                r.liquidada = numero(*recibo, "BAIXA_LIQUIDADA") != 0;
                // Passes the field's own value instead of the text in `codigo`, so the parameter
                // keeps the column's type.
                auto pago = abre(sql::Pagamento,
                                 {{"CODIGO_FORNECEDOR", recibo->FieldByName("CODIGO_FORNECEDOR")->Value()}});
                r.valorPago = numero(*pago, "VALOR_PAGO");
                if (pay::pedeData(leiaute)) {
                    // The total is a member shared by all payees, so it restarts here for each
                    // one.
                    v_valor_titulo = 0;
                    // Drops the default wording; a payee without payments in the history then
                    // prints no reference line.
                    r.referente.clear();
                    auto h = abre(sql::HistoricoPagamento,
                                  {{"CODIGO_FORNECEDOR", recibo->FieldByName("CODIGO_FORNECEDOR")->Value()},
                                   {"DATA", dataParametro}});
                    QString tituloAnterior;
                    for (h->First(); !h->Eof(); h->Next()) {
                        // The wording comes from the first payment alone, even when the payee has
                        // several titles that day.
                        if (h->RecNo() == 1)
                            r.referente = pay::referentePagamento(int(numero(*h, "QTD_BAIXAS")),
                                                                  dataDe(*h, "DATA_BAIXA"),
                                                                  dataDe(*h, "DATA_PAGAMENTO"));
                        // Added before the limit of four lines is applied, so the total covers
                        // payments that layout C does not list: five of 10.00 show four lines and
                        // a total of 50.00.
                        v_valor_titulo += numero(*h, "VALOR_LIQUIDO");
                        pay::PagamentoDoDia p;
                        p.tipoBaixa = int(numero(*h, "CODIGO_TIPO_BAIXA"));
                        p.descricaoTipo = texto(*h, "DESCRICAO_TIPO");
                        p.documento = texto(*h, "DOCUMENTO");
                        p.banco = texto(*h, "CODIGO_BANCO");
                        p.nomeBanco = texto(*h, "NOME_BANCO");
                        p.cifra = texto(*h, "CIFRA");
                        p.valor = numero(*h, "VALOR_LIQUIDO");
                        p.variosNoDia = numero(*h, "QTD_NO_DIA") > 1;
                        // Layout C has room for four lines in each of two copies; layout D takes
                        // them all.
                        if (leiaute == pay::Leiaute::D || r.pagamentos.size() < 4)
                            r.pagamentos << pay::descricaoPagamento(p);
                        const QString obs = texto(*h, "OBSERVACAO");
                        if (leiaute == pay::Leiaute::C && !obs.isEmpty() && r.observacoes.size() < 4) {
                            const QString titulo = texto(*h, "SEQUENCIAL_TITULO_PAGAR");
                            // The title is named only when it changes. Observations of titles 7, 7
                            // and 9 give a name, a blank and a name; the blank keeps this list as
                            // long as the observations, so the two columns stay paired.
                            r.titulosObs << (titulo != tituloAnterior
                                                 ? QStringLiteral("Título No. ") +
                                                       texto(*h, "NUMERO_TITULO") + QStringLiteral(": ")
                                                 : QStringLiteral(" "));
                            r.observacoes << obs;
                            // Moves on only when an observation was added, so payments without one
                            // do not affect which title is named next.
                            tituloAnterior = titulo;
                        }
                    }
                    // Removes the residue of adding binary fractions: 0.1 + 0.2 becomes exactly
                    // the value of 0.30.
                    v_valor_titulo = std::round(v_valor_titulo * 100) / 100;
                    // Replaces the amount read by sql::Pagamento, so for layouts C and D both the
                    // printed value and the zero check in ImprimeRecibo use the day's total.
                    r.valorPago = v_valor_titulo;
                }
                if (leiaute == pay::Leiaute::F) {
                    auto formas =
                        abre(sql::FormaPagamento,
                             {{"CODIGO_FORNECEDOR", recibo->FieldByName("CODIGO_FORNECEDOR")->Value()}});
                    // One line per payment form. The padding to 36 and 46 characters puts "Data: "
                    // after 82 characters, unless a longer type or document pushes it on.
                    for (formas->First(); !formas->Eof(); formas->Next())
                        r.formas << pay::completa(QStringLiteral("Tipo: ") + texto(*formas, "TIPO"), 36) +
                                        pay::completa(
                                            QStringLiteral("Documento: ") + texto(*formas, "DOCUMENTO"), 46) +
                                        QStringLiteral("Data: ") +
                                        dataDe(*formas, "DATA").toString(QStringLiteral("dd/MM/yyyy")) +
                                        QStringLiteral("   Valor : ") +
                                        pay::valorRecibo(numero(*formas, "VALOR"));
                }
                // Stored last, when every part is filled in; the grouping test at the top of the
                // loop looks at this entry for the next row.
                ultimosRecibos.push_back(r);
            }
        }
    }
}
