#pragma once
// The serial bar-code reader of the modality editor: the workstation's settings applied to the port, the
// field a read code goes to, the lights' captions. The form owns the port and calls these.
#include <QString>
#include <QVariant>
#include <map>
#include <optional>

namespace erp::db {
class Session;
}
namespace erp::serial {
class ComPort;
class ComLed;
} // namespace erp::serial
class QLabel;
class QWidget;

namespace erp::payment_modalities {

// The settings row (columns upper case) applied to the port: a rate, data bits or flow the table does not
// know leave the port's own; stop bits 1, 1.5, else two; parity by its exact word, else space.
void AplicaParametrosLeitor(serial::ComPort& porta, const std::map<QString, QVariant>& parametros);

// The settings row of a company and workstation; none when there is none.
std::optional<std::map<QString, QVariant>> LeParametrosLeitor(db::Session& session, int empresa,
                                                              const QString& estacao);

// ConfiguraLeitorCodBar: closes the port, reads the workstation's row and, when there is one, applies it
// with the CR LF framing and opens the port. Returns the message to show when the settings cannot be
// read, applied or opened; empty otherwise (also without a row: the port then stays closed).
QString ConfiguraLeitorCodBar(db::Session& session, serial::ComPort& porta, int empresa,
                              const QString& estacao);
QString MensagemFalhaLeitor();

// Where a read code goes: the bar-code field of the row's bank, by payment code and layout. Safra's slips
// go to their own bar-code field. None for a row without a known bank (then MensagemLeitorSemBanco()).
std::optional<QString> CampoDoPacote(const QVariant& bancoModalidade, const QString& modalidadePagamento,
                                     const QString& leiautePagfor);
QString MensagemLeitorSemBanco();

// The caption beside a light.
QString LegendaLuzLeitor(bool ligado);

// B_LeitorClick: closes the port, shows the port's setup dialog, opens the port again when it is closed;
// every error is ignored. The choices are not stored: the next ConfiguraLeitorCodBar applies the table's.
void B_LeitorClick(serial::ComPort& porta, QWidget* pai);

// A light on `porta` whose label reads LegendaLuzLeitor of its state at every change.
void LigaLuzLeitor(serial::ComLed& luz, QLabel& legenda, serial::ComPort& porta);

} // namespace erp::payment_modalities
