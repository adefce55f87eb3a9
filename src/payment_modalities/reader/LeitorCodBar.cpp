/*
 * Connects a workstation's serial bar-code reader to the modality editor. Opening the reader runs
 * in a fixed order: close the port, load the workstation's row, copy its settings onto the port,
 * set the framing, open. Apart from that, a code that was read is routed by bank, payment code and
 * layout to the name of the edit field that takes it, and a light's caption follows the port's
 * state. The port belongs to the caller and is the only state shared; failures while opening come
 * back as a message text, not as an exception.
 */
#include "payment_modalities/reader/LeitorCodBar.h"

#include <QLabel>
#include <exception>

#include "platform/db/Session.h"
#include "platform/serial/ComPort.h"
#include "platform/serial/ComSetup.h"

namespace erp::payment_modalities {

namespace {
// A column the row lacks reads as an invalid QVariant, which converts to an empty text or 0, so
// callers treat a missing column like a null one.
QVariant Valor(const std::map<QString, QVariant>& linha, const char* coluna) {
    const auto it = linha.find(QString::fromLatin1(coluna));
    return it == linha.end() ? QVariant() : it->second;
}
} // namespace

void AplicaParametrosLeitor(serial::ComPort& porta, const std::map<QString, QVariant>& p) {
    porta.setPort(Valor(p, "PORTA_LEITOR").toString().trimmed());
    // Text that is not a number converts to 0, which is not among the listed rates, so the port
    // keeps the rate it had.
    const int taxa = Valor(p, "BITS_SEGUNDOS_LEITOR").toInt();
    if (taxa == 2400 || taxa == 4800 || taxa == 9600 || taxa == 14400 || taxa == 19200 || taxa == 38400)
        porta.setBaudRate(taxa);
    const int dados = Valor(p, "BITS_DADOS_LEITOR").toInt();
    if (dados >= 5 && dados <= 8) porta.setDataBits(dados);
    // 1.0 and 1.5 are exact in binary, so comparing with == is reliable here. A null column reads
    // as 0 and ends up as two stop bits.
    const double parada = Valor(p, "BITS_PARADA_LEITOR").toDouble();
    porta.setStopBits(parada == 1.0   ? serial::StopBits::One
                      : parada == 1.5 ? serial::StopBits::OneAndHalf
                                      : serial::StopBits::Two);
    // Unlike the flow control below, parity has no "leave as it is" case: a null column gives an
    // empty text and sets Space.
    const QString paridade = Valor(p, "PARIDADE_LEITOR").toString();
    porta.setParity(paridade == QStringLiteral("Nenhum")  ? serial::Parity::None
                    : paridade == QStringLiteral("Par")   ? serial::Parity::Even
                    : paridade == QStringLiteral("Ímpar") ? serial::Parity::Odd
                    : paridade == QStringLiteral("Marca") ? serial::Parity::Mark
                                                          : serial::Parity::Space);
    const QString fluxo = Valor(p, "CONTROLE_FLUXO_LEITOR").toString();
    if (fluxo == QStringLiteral("Nenhum"))
        porta.setFlowControl(serial::FlowControl::None);
    else if (fluxo == QStringLiteral("Hardware"))
        porta.setFlowControl(serial::FlowControl::Hardware);
    else if (fluxo == QStringLiteral("Software"))
        porta.setFlowControl(serial::FlowControl::XonXoff);
}

std::optional<std::map<QString, QVariant>> LeParametrosLeitor(db::Session& session, int empresa,
                                                              const QString& estacao) {
    db::Binds binds;
    binds.set(QStringLiteral("CODIGO_EMPRESA"), empresa);
    // The station name is matched in upper case, so a row stored with lower-case letters is not
    // found.
    binds.set(QStringLiteral("ESTACAO"), estacao.toUpper());
    db::ResultSet rs;
    session.execute(QStringLiteral("SELECT /*PRG #6018 */ * FROM torqa_pcp.parametro_balanca"
                                   " WHERE codigo_empresa = :codigo_empresa"
                                   "   AND estacao        = :estacao"),
                    binds, &rs);
    if (rs.rows.empty()) return std::nullopt;
    std::map<QString, QVariant> linha;
    // The keys are put in upper case because Valor looks columns up by upper-case names and the
    // map compares case-sensitively. Only the first row is used if several match.
    for (size_t i = 0; i < rs.columns.size(); ++i)
        linha[rs.columns[i].name.toUpper()] = rs.rows.front()[i];
    return linha;
}

QString MensagemFalhaLeitor() {
    return QStringLiteral(
        "Problemas ao abrir conexão com o leitor de CodBar!\nVerifique as suas configurações "
        "no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");
}

QString ConfiguraLeitorCodBar(db::Session& session, serial::ComPort& porta, int empresa,
                              const QString& estacao) {
    try {
        // The port is closed before the row is read, so a station without a row, or a failed read,
        // does not go on using earlier settings. Being inside the try, a failure to close also
        // gives the message.
        if (porta.IsOpen()) porta.Close();
        const auto parametros = LeParametrosLeitor(session, empresa, estacao);
        if (!parametros) return {};
        AplicaParametrosLeitor(porta, *parametros);
        porta.setStartString({});
        porta.setStopString(QByteArrayLiteral("\r\n"));
        porta.Open();
        return {};
    } catch (const std::exception&) {
        return MensagemFalhaLeitor();
    }
}

std::optional<QString> CampoDoPacote(const QVariant& bancoModalidade, const QString& modalidadePagamento,
                                     const QString& leiautePagfor) {
    const int banco = bancoModalidade.toInt();
    // Payment code "11" chooses the second field at the banks that have two. Bank 33 with "11"
    // gives "edtCodBarraSantanderCtaTriComCodigoBarra", otherwise "edtCodBarSantander"; the stems
    // differ, so the suffix cannot simply be added to the other name.
    const bool contas = modalidadePagamento == QStringLiteral("11");
    const QString cta = QStringLiteral("CtaTriComCodigoBarra");
    switch (banco) {
    case 1:
        return QStringLiteral("edtCodBarBB");
    case 33:
        return contas ? QStringLiteral("edtCodBarraSantander") + cta : QStringLiteral("edtCodBarSantander");
    case 41:
        return contas ? QStringLiteral("EdtCodBarraBanrisul") + cta : QStringLiteral("edtBanrisulCodBarraTT");
    case 237:
        // The layout is tested before the payment code: outside "CNAB 240" even a payment "11"
        // goes to this field.
        if (leiautePagfor != QStringLiteral("CNAB 240")) return QStringLiteral("ed_Codigo_Barra");
        return contas ? QStringLiteral("edtCodBarraBradesco") + cta : QStringLiteral("edtCodBarBradesco");
    case 341:
        return QStringLiteral("edtCodBarItau");
    case 356:
        return QStringLiteral("edtCodBarReal");
    case 399:
        return QStringLiteral("edtCodBarHSBC");
    case 409:
        return QStringLiteral("edtCodBarUnb");
    case 422:
        return QStringLiteral("edtSafraCodBarraTT"); // its tab has a light: read into its field
    case 637:
        return contas ? QStringLiteral("EdtCodBarraSofisa") + cta : QStringLiteral("edtSofisaCodBarraTT");
    case 745:
        return QStringLiteral("edtCodBarCtb");
    case 756:
        return contas ? QStringLiteral("EdtCodBarraSicoob") + cta : QStringLiteral("EdtCodBarraSicoob");
    default:
        return std::nullopt;
    }
}

QString MensagemLeitorSemBanco() {
    return QStringLiteral("Atenção!\nInforme o Banco da Modalidade para Ler o Codbar!");
}

QString LegendaLuzLeitor(bool ligado) {
    return ligado ? QStringLiteral("Leitor CodBar ativado") : QStringLiteral("Leitor CodBar desativado");
}

void B_LeitorClick(serial::ComPort& porta, QWidget* pai) {
    try {
        if (porta.IsOpen()) porta.Close();
        serial::ComSetupDialog dialogo(porta, pai);
        // The dialog's result is not looked at, so the port is opened again after a cancel as well
        // as after an accept.
        dialogo.exec();
        if (!porta.IsOpen()) porta.Open();
    } catch (const std::exception&) {
        // The reader stays as it is; the next show of the editor tries the table's settings again.
    }
}

void LigaLuzLeitor(serial::ComLed& luz, QLabel& legenda, serial::ComPort& porta) {
    // The label is the connection's context object, so Qt drops the connection when the label is
    // destroyed and the captured reference is not used afterwards. Connecting before setPort lets
    // a change signalled during the attachment reach the caption.
    QObject::connect(&luz, &serial::ComLed::changed, &legenda,
                     [&legenda](bool ligado) { legenda.setText(LegendaLuzLeitor(ligado)); });
    luz.setPort(&porta);
}

} // namespace erp::payment_modalities
