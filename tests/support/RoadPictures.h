#pragma once
// What the programs that walk a road on the demo database and picture each step share: the numbered album,
// the answering of message boxes, a click, a value read back from the database, and the module started on
// a fresh demo database with the order list open. Header only: the programs link the host and the module.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "host/DemoSetup.h"
#include "module/Library.h"
#include "platform/db/Session.h"

namespace erp::test {

// Numbered pictures and a line per step on stderr.
class Album {
public:
    explicit Album(QString pasta) : m_pasta(std::move(pasta)) {}
    void foto(QWidget& w, const QString& nome, const QString& mostra) {
        QApplication::processEvents();
        const QString arquivo =
            QStringLiteral("%1_%2.png").arg(++m_numero, 2, 10, QLatin1Char('0')).arg(nome);
        if (!w.grab().save(m_pasta + QLatin1Char('/') + arquivo))
            falha(QStringLiteral("not saved: ") + arquivo);
        std::fprintf(stderr, "%s: %s\n", qPrintable(arquivo), qPrintable(mostra));
    }
    void falha(const QString& oque) {
        std::fprintf(stderr, "FAILED: %s\n", qPrintable(oque));
        m_ok = false;
    }
    bool ok() const { return m_ok; }

private:
    QString m_pasta;
    int m_numero = 0;
    bool m_ok = true;
};

// Pictures every message box that comes up and answers it with its first (default) button.
class Mensagens {
public:
    explicit Mensagens(Album& album) : m_album(album) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    QStringList textos;

private:
    void tick() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_ultima) return;
        m_ultima = box;
        textos << box->text();
        m_album.foto(*box, QStringLiteral("mensagem"),
                     box->windowTitle() + QStringLiteral(" | ") + box->text());
        QAbstractButton* b = box->defaultButton();
        if (!b && !box->buttons().isEmpty()) b = box->buttons().constFirst();
        if (b) b->click();
    }
    Album& m_album;
    QTimer m_timer;
    QPointer<QMessageBox> m_ultima;
};

inline void clica(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QApplication::processEvents();
}

// The first column of the first row, or null when there is none.
inline QVariant noBanco(db::Session& s, const QString& sql) {
    db::ResultSet rs;
    s.execute(sql, {}, &rs);
    return rs.rows.empty() ? QVariant() : rs.rows.front().front();
}

// The module started as the demo host starts it, on a fresh demo database (passwords "demo"), logged in as
// `usuario` in `idioma`, with the order list open; unloaded with the object. `prepara` runs on the
// database before the login.
struct DemoModulo {
    QTemporaryDir pasta;
    QString banco;
    host::Settings settings;
    std::unique_ptr<db::Session> sessao;

    explicit DemoModulo(
        const QString& usuario, int idioma = 1,
        const std::function<void(const QString& banco, const host::Settings&)>& prepara = {}) {
        banco = pasta.filePath(QStringLiteral("demo.db"));
        settings.ownerPassword = QStringLiteral("demo");
        settings.demoPassword = QStringLiteral("demo");
        host::ensureDemoDatabase(banco, settings);
        if (prepara) prepara(banco, settings);
        sessao = host::login(banco, usuario, settings.demoPassword);
        host::writeHandOver(*sessao, idioma, settings.demoPassword);
        ModuleLoad();
        DBSync(0, sessao->handle(), 0);
        Ex_F_OrdemCompra(0, 0);
    }
    ~DemoModulo() { ModuleUnload(); }
    DemoModulo(const DemoModulo&) = delete;
    DemoModulo& operator=(const DemoModulo&) = delete;
};

} // namespace erp::test
