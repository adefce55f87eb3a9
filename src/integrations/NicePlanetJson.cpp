/*
 * Turns the service's text answers into checked JSON and copies a monitoring element into a
 * TMonitoramento. The le... functions share one parser, le, and fail by exception, so a caller
 * gets either a value of the expected shape or a runtime_error with a readable message.
 * leMonitoramento passes its members through texto or dataDoMembro, which accept different JSON
 * kinds, so an absent member doesn't stop the others.
 */
#include "integrations/NicePlanetJson.h"

#include <stdexcept>

#include "integrations/U_NicePlanetAPI.h"

using erp::net::OrderedJson;

namespace erp::integrations::niceplanet {

namespace {

[[noreturn]] void falha(const QString& texto) {
    throw std::runtime_error(texto.toStdString());
}

[[noreturn]] void foraDoPadrao(const QString& recurso) {
    falha(QStringLiteral("Resposta do serviço de monitoramento fora do padrão esperado (recurso \"%1\").")
              .arg(recurso));
}

OrderedJson le(const QString& texto, const QString& recurso) {
    try {
        return OrderedJson::parse(texto);
    } catch (const net::EJsonError&) {
        // The parser's own error is replaced, so the user sees which resource failed; exceptions
        // of other types pass through.
        foraDoPadrao(recurso);
    }
}

QDateTime dataDoMembro(const OrderedJson& valor) {
    const QString t = texto(valor).trimmed();
    if (t.isEmpty()) return {};
    for (const char* formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        // Cutting at 19 characters drops fractions and zone: "2024-05-10T08:30:00.000Z" is read as
        // "2024-05-10T08:30:00" by the second format. A bare date gets midnight.
        const QDateTime d = QDateTime::fromString(t.left(19), QString::fromLatin1(formato));
        if (d.isValid()) return d;
    }
    return QDateTime::fromString(t, Qt::ISODate);
}

} // namespace

QString objetoErro(const QString& texto) {
    OrderedJson erro = OrderedJson::object();
    erro.set(QStringLiteral("status"), QStringLiteral("error"));
    erro.set(QStringLiteral("message"), texto);
    return QString::fromUtf8(erro.toJson());
}

void recusaErroDeTransporte(const OrderedJson& lido) {
    if (lido.isObject() && lido[QStringLiteral("status")].toString() == QLatin1String("error") &&
        lido.contains(QStringLiteral("message")))
        falha(lido[QStringLiteral("message")].toString());
}

OrderedJson leObjeto(const QString& texto, const QString& recurso) {
    OrderedJson lido = le(texto, recurso);
    if (!lido.isObject()) foraDoPadrao(recurso);
    return lido;
}

OrderedJson leLista(const QString& texto, const QString& recurso) {
    OrderedJson lido = le(texto, recurso);
    if (lido.isObject() && lido.contains(QStringLiteral("message")))
        falha(lido[QStringLiteral("message")].toString());
    if (!lido.isArray()) foraDoPadrao(recurso);
    return lido;
}

OrderedJson primeiroDaLista(const QString& texto, const QString& recurso) {
    const OrderedJson lista = leLista(texto, recurso);
    // The size test must come first, because first() needs an element; an empty list fails like a
    // wrong shape.
    if (lista.size() == 0 || !lista.first().isObject()) foraDoPadrao(recurso);
    return lista.first();
}

double numero(const QString& texto) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

QString texto(const OrderedJson& valor) {
    if (valor.isBool()) return QString::fromLatin1(valor.toBool() ? "true" : "false");
    if (valor.isArray() || valor.isObject()) return QString::fromUtf8(valor.toJson());
    return valor.toString();
}

void leMonitoramento(const OrderedJson& M, TMonitoramento& R) {
    // Checked before the first assignment, so R is untouched when this fails.
    if (!M.isObject()) foraDoPadrao(QStringLiteral("monitoramento"));
    auto m = [&M](const char* nome) { return texto(M[QString::fromLatin1(nome)]); };
    R.monitoramento = m("id");
    R.status_monitoramento = m("situacao");
    R.bioma = m("biomas");
    R.latitude = m("latitude");
    R.longitude = m("longitude");
    R.coordenadas_alteradas = m("coordenadas_alteradas");
    R.tipo_monitoramento = m("tipo_monitoramento");
    R.data_monitoramento = dataDoMembro(M[QStringLiteral("data_monitoramento")]);
    R.analista = m("analista");
    R.anotacoes = m("anotacoes");
    R.status = m("status");
    R.latitudeDecimal = m("latitudeDecimal");
    R.longitudeDecimal = m("longitudeDecimal");
    R.id_smba = m("id_smba");
    R.nao_teve_comercializacao = m("nao_teve_comercializacao");
    R.data_cadastro_partida = dataDoMembro(M[QStringLiteral("data_cadastro_partida")]);
    R.user_alteracao_partida = m("user_alteracao_partida");
    R.blockChainHash = m("blockChainHash");
    R.analise_cartografica_complemento = m("analise_cartografica_complemento");
    R.analise_cartografica_parecer = m("analise_cartografica_parecer");
    // Backslashes are removed after parsing, wherever they stand: a\/b becomes a/b.
    R.pdf = m("PDF").remove(QLatin1Char('\\'));
    R.parecer = m("parecer");
}

} // namespace erp::integrations::niceplanet
