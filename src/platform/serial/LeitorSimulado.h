#pragma once
// A bar-code reader without a device, for the demo: a pseudo-terminal pair whose slave a ComPort opens as
// its serial port, and a small window where a code typed and Enter is sent as one line ending CR LF, as
// a reader sends it.
#include <QByteArray>
#include <QDialog>
#include <QKeySequence>
#include <QString>

class QLabel;
class QLineEdit;
class QSocketNotifier;

namespace erp::serial {

class LeitorSimulado {
public:
    // Opens the pair (the slave owner-only, raw); throws ESerialError when the system has none.
    LeitorSimulado();
    ~LeitorSimulado();
    LeitorSimulado(const LeitorSimulado&) = delete;
    LeitorSimulado& operator=(const LeitorSimulado&) = delete;

    // The device a port opens.
    const QString& dispositivo() const { return m_escravo; }

    // Points TORQA_SERIAL_COM<n> at this device unless the environment names one already; true when it did.
    bool apontaPorta(int numero) const;

    // Sends `codigo` and CR LF; false when the line could not be written whole at once (nobody reads).
    bool envia(const QString& codigo);

private:
    void descarta();

    int m_mestre = -1;
    int m_escravoAberto = -1; // held open so the pair never hangs up between the port's openings
    QString m_escravo;
    QSocketNotifier* m_leitura = nullptr;
};

// "Leitor de código de barras (demonstração)": one field; Enter sends its code and empties it, Esc closes
// the window. A device is no part of the program, but a modal screen blocks every other window: Ctrl+Shift+L
// anywhere brings this one over whatever screen is in front (modal itself then, until it closes).
class JanelaLeitorSimulado : public QDialog {
    Q_OBJECT
public:
    explicit JanelaLeitorSimulado(LeitorSimulado& leitor);

    static QKeySequence atalho() { return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L); }

    // Shows the window where it can be used now: alone, or modal over the modal screen in front.
    void chama();

    QLineEdit* Codigo;
    QLabel* Situacao;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void envia();

    LeitorSimulado& m_leitor;
};

} // namespace erp::serial
