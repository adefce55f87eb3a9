/*
 * Plain functions without database or screen access that the order list builds on: planner dates,
 * item colours, planner text, reading of loosely typed values and message texts. Results depend
 * only on the arguments, apart from number formatting and parsing left to the core helpers. The
 * value readers build on emBranco, so blank text, NULL and an invalid variant are treated alike,
 * and the texts write their numbers through numeroCurto.
 */
#include "purchase_orders/list/OrdemCompraRegras.h"

#include <cmath>

#include "platform/core/Format.h"

namespace erp::purchase_orders {

PeriodoPlanner periodoPlanner(const QDate& dataBase) {
    PeriodoPlanner p;
    // The period spans 29 days with both ends and may cross months, while month and year stay
    // those of the base date: 5 March 2024 gives 20 February to 19 March, with mes 3 and ano 2024.
    p.inicio = dataBase.addDays(-14);
    p.fim = dataBase.addDays(14);
    p.mes = dataBase.month();
    p.ano = dataBase.year();
    return p;
}

QColor corSituacao(const QString& situacao) {
    // Codes are compared exactly, including case, so "pe" falls through to the invalid colour at
    // the end.
    if (situacao == QLatin1String("PE")) return QColor(0, 0, 0);
    if (situacao == QLatin1String("FE")) return QColor(255, 0, 0);
    if (situacao == QLatin1String("RE")) return QColor(0, 128, 0);
    if (situacao == QLatin1String("AP")) return QColor(0, 0, 255);
    if (situacao == QLatin1String("AC")) return QColor(128, 0, 128);
    if (situacao == QLatin1String("CA")) return QColor(255, 0, 255);
    return {};
}

QColor corPrevisaoFechada() {
    return QColor(240, 240, 240);
}

QString numeroCurto(double valor) {
    return core::FloatToStr(valor);
}

QString textoPlannerGravado(double numero, const QString& pecuarista, const QString& assessor,
                            double cabecas) {
    // Names shorter than 20 characters are kept whole, without padding. An order number of 12.0
    // gives the first line "O.C: Nº 12".
    return QStringLiteral("O.C: Nº ") + numeroCurto(numero) + QStringLiteral("\r\nPec: ") +
           pecuarista.left(20) + QStringLiteral("\r\nAss: ") + assessor.left(20) +
           QStringLiteral("\r\nCabeças: ") + numeroCurto(cabecas);
}

bool emBranco(const QVariant& v) {
    // A numeric 0 is not blank, since its text is "0"; vazioOuZero exists for fields where 0 also
    // means not given.
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

bool vazioOuZero(const QVariant& v) {
    // Text that QVariant cannot convert also gives 0 here, so this tests for a missing key or
    // code, not for a valid number.
    return emBranco(v) || v.toDouble() == 0;
}

std::optional<double> numero(const QVariant& v) {
    if (emBranco(v)) return std::nullopt;
    // Values that are not text convert directly; the finite check below turns infinity and NaN
    // into an empty result.
    if (v.typeId() != QMetaType::QString) {
        bool ok = false;
        const double n = v.toDouble(&ok);
        if (!ok || !std::isfinite(n)) return std::nullopt;
        return n;
    }
    const QString texto = v.toString().trimmed();
    double n = 0;
    bool ok = false;
    // The point form is tried first and the core parser only when it fails: "12.5" is read here,
    // "12,5" by TryStrToFloat. A point therefore counts as the decimal mark, and "1.234" gives
    // 1.234, not 1234.
    n = texto.toDouble(&ok);
    if (!ok) ok = core::TryStrToFloat(texto, n);
    if (!ok || !std::isfinite(n)) return std::nullopt;
    return n;
}

namespace msg {

QString propriedadeBloqueada(const QString& motivo) {
    return QStringLiteral("Atenção! Propriedade Rural Bloqueada!\rMotivo: ") + motivo;
}

// The earlier limit comes first; the dates are printed in the order given, without being compared
// or swapped.
QString janelaAbate(const QDate& abaixo, const QDate& acima) {
    const QString f = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("A Data do Abate deve estar entre: ") + abaixo.toString(f) + QStringLiteral(" A ") +
           acima.toString(f);
}

QString semParametroOrdemCompra(double empresa) {
    // The company code arrives as a double; numeroCurto prints 3.0 as "3", so the sentence ends in
    // "3." with its full stop.
    return QStringLiteral("Não existe parametros de Ordem de Compra de Gado configurado para a empresa ") +
           numeroCurto(empresa) + QLatin1Char('.');
}

QString semParametroCompra(double empresa) {
    return QStringLiteral("Não existe parametros de Compra de Gado configurado para a empresa ") +
           numeroCurto(empresa) + QLatin1Char('.');
}

QString semAlmoxarifadoTerceiro(const QString& codigo, const QString& nome) {
    return QStringLiteral(
               "É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o Pecuarista ") +
           codigo + QStringLiteral(" - ") + nome;
}

QString procedenciaRastreabilidade() {
    return QStringLiteral(
        "Atenção! O sistema está configurado para \"Utilizar Rastreabilidade\", portanto é "
        "obrigatório informar a procedência para todas as compras efetuadas, mesmo não sendo "
        "animais Rastreados!");
}

QString procedenciaUniaoEuropeia() {
    return QStringLiteral(
        "A empresa da Ordem de Compra está com o parâmetro \"Habilitado Exportação para União "
        "Européia\" marcado.\rÉ obrigatório informar a PROCEDÊNCIA neste caso.");
}

QString semTabelaPreco(const QDate& data) {
    return QStringLiteral("Atenção! Não existe tabela de Preço vigente na data ") +
           data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(". Por favor verifique!");
}

// The parameter numero is the order number already as text, and inside this function it hides the
// numero() reader above.
QString procedenciaSemAssinatura(const QString& sigla, const QString& numero) {
    return QStringLiteral("Atenção! Não é permitido informar a Procedência ") + sigla +
           QStringLiteral(" pois a Ordem de Compra ") + numero +
           QStringLiteral(
               " possui Recebimento sem Conferência de Assinatura ou com a Documentação Recusada.");
}

} // namespace msg

} // namespace erp::purchase_orders
