/*
 * Fills the base with demo data in one session transaction: configuration, companies with drawn
 * logos, accounts and their rights, and entities with random names and valid document numbers. The
 * same session then passes through the other generators, which build on rows written before them,
 * so their order matters. The commit comes at the very end, and an exception on the way rolls the
 * session back and reaches the caller. Random values come from one generator with a fixed seed, so
 * they repeat from run to run.
 */
#include "platform/erpdb/DemoData.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include "platform/db/Session.h"

namespace erp::erpdb {

using db::Binds;

namespace {
// Draws a rounded square with the initials on the left and a fixed word beside it, and returns the
// picture as PNG bytes. Drawing text needs a running QGuiApplication, because Qt's fonts depend on
// it.
QByteArray makeLogo(const QString& initials, QColor colour) {
    QImage img(240, 80, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background must be painted before anything else.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(6, 6, 68, 68), 12, 12);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"), 22, QFont::Bold);
    p.setFont(f);
    p.drawText(QRectF(6, 6, 68, 68), Qt::AlignCenter, initials);
    p.setPen(colour.darker(140));
    f.setPointSize(14);
    p.setFont(f);
    p.drawText(QRectF(84, 6, 150, 68), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Frigorífico"));
    // Ends the painting before the image is read for saving.
    p.end();
    QByteArray png;
    // The buffer writes straight into png, which has to outlive it, and must be open before save()
    // is called.
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}

// A valid CPF or CNPJ from random digits, so that check-digit validation passes on demo producers.
QString withCheckDigits(QString base, const std::vector<int>& w1, const std::vector<int>& w2) {
    // The lambda sees base by reference, so its second call includes the digit just appended; that
    // is why w2 is one longer than w1. For 123456780001 the first sum is 222, remainder 2, digit
    // 9; the second is 237, remainder 6, digit 5, giving 12345678000195. base needs at least as
    // many digits as w1 has weights.
    auto digit = [&](const std::vector<int>& w) {
        int sum = 0;
        for (int i = 0; i < int(w.size()); ++i)
            sum += (base[i].digitValue()) * w[size_t(i)];
        // Remainders 0 and 1 would give 11 and 10, so they become 0; the others give 9 down to 1,
        // and the result is always one digit.
        const int r = sum % 11;
        return r < 2 ? 0 : 11 - r;
    };
    base += QString::number(digit(w1));
    base += QString::number(digit(w2));
    return base;
}
} // namespace

// Start the call with no work pending on the session that must survive a failure, since the
// rollback covers the whole transaction.
void generateDemoData(db::Session& s, const DemoOptions& options) {
    s.startTransaction();
    try {
        s.execute(
            QStringLiteral("INSERT INTO TORQA.CONFIG_TORQA (ATIVA_LOG_AUDITORIA, MASCARA_CNPJ, MASCARA_CPF,"
                           " PLANO_CONTAS_UNIFICADO, MOEDA_NACIONAL, GERA_FATURAMENTO_ORDEM_COMPRA,"
                           " UTILIZA_ORDEM_RECEBIMENTO) VALUES (0, '99.999.999/9999-99;0;_',"
                           " '999.999.999-99;0;_', 0, 1, 0, 0)"));
        struct Company {
            int code;
            const char* name;
            const char* fantasy;
            const char* cnpj;
            const char* uf;
            const char* city;
            QColor colour;
        };
        const Company companies[] = {
            {1, "Frigorífico Vale do Araguaia Ltda", "Vale do Araguaia", "12345678000195", "GO", "Goiânia",
             QColor(0x8B, 0x1E, 0x1E)},
            {2, "Frigorífico Serra Dourada S.A.", "Serra Dourada", "23456789000104", "MT", "Cuiabá",
             QColor(0x1E, 0x4D, 0x8B)},
            {3, "Indústria de Carnes Pantanal Ltda", "Carnes Pantanal", "34567890000160", "MS",
             "Campo Grande", QColor(0x2E, 0x7D, 0x32)},
        };
        for (const auto& c : companies) {
            Binds b;
            b.set("CODIGO", c.code);
            b.set("RAZAO", QString::fromUtf8(c.name));
            b.set("FANTASIA", QString::fromUtf8(c.fantasy));
            b.set("CNPJ", QString::fromLatin1(c.cnpj));
            b.set("UF", QString::fromLatin1(c.uf));
            b.set("CIDADE", QString::fromUtf8(c.city));
            // Words of one or two letters are skipped: "Vale do Araguaia" gives VA. left(2) below
            // keeps the text within the logo's square.
            QString initials;
            for (const auto& w : QString::fromUtf8(c.fantasy).split(QLatin1Char(' ')))
                if (w.size() > 2) initials += w.at(0);
            b.set("LOGO", makeLogo(initials.left(2), c.colour));
            // :CNPJ appears twice, so one bound value fills both CNPJ and CGC.
            s.execute(
                QStringLiteral(
                    "INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CGC,"
                    " UF, CIDADE, LOGOTIPO) VALUES (:CODIGO, :RAZAO, :FANTASIA, :CNPJ, :CNPJ, :UF, :CIDADE, "
                    ":LOGO)"),
                b);
            Binds p;
            p.set("CODIGO", c.code);
            s.execute(
                QStringLiteral(
                    "INSERT INTO TORQA_VEN.PARAMETROS (CODIGO_EMPRESA, CONSULTAR_SEFAZ_CADASTRO,"
                    " CONSULTAR_SEFAZ_PEDIDO, CONSULTAR_SEFAZ_OC_ORIGINACAO) VALUES (:CODIGO, 0, 0, 0)"),
                p);
        }

        // Incremented before use, so the logins get 101, 102 and 103 in the order of kDemoUsers.
        qint64 uid = 100;
        for (const char* login : kDemoUsers)
            s.connection().createAccount(QString::fromLatin1(login), options.userPassword, ++uid, QVariant());
        // The buyer may not delete; finance may only read purchasing screens.
        s.execute(QStringLiteral(
            "INSERT INTO TORQA.DIREITO_USUARIO_PROGRAMA (USUARIO, PROGRAMA, NO_INSERT, NO_UPDATE,"
            " NO_DELETE) VALUES ('COMPRADOR', NULL, 0, 0, 1)"));
        // A null PROGRAMA ties the row to no single program. SUPERVISOR gets no row here.
        s.execute(QStringLiteral(
            "INSERT INTO TORQA.DIREITO_USUARIO_PROGRAMA (USUARIO, PROGRAMA, NO_INSERT, NO_UPDATE,"
            " NO_DELETE) VALUES ('FINANCEIRO', NULL, 1, 1, 1)"));

        // The sizes of these lists (16, 15, 4 and 6) are repeated as literals in the bounded()
        // calls below; change both together, or names are left out or read past the end.
        static const char* first[] = {"João",      "José",    "Antônio", "Francisco", "Carlos", "Paulo",
                                      "Pedro",     "Lucas",   "Luiz",    "Marcos",    "Maria",  "Ana",
                                      "Francisca", "Antônia", "Adriana", "Juliana"};
        static const char* last[] = {"Silva",    "Santos",  "Oliveira", "Souza",    "Rodrigues",
                                     "Ferreira", "Alves",   "Pereira",  "Lima",     "Gomes",
                                     "Costa",    "Ribeiro", "Martins",  "Carvalho", "Almeida"};
        static const char* farms[] = {"Agropecuária", "Fazendas Reunidas", "Agropastoril", "Pecuária"};
        static const char* ufs[] = {"GO", "MT", "MS", "MG", "TO", "PA"};
        // One generator serves the whole loop, so an added or removed draw shifts the values of
        // the entities that follow.
        QRandomGenerator rng(20261217);
        for (int i = 1; i <= options.entities; ++i) {
            // Every seventh entity is a company, with 14 digits and type J; the others are persons
            // with 11 digits and type F. Name, document and type must follow this same flag.
            const bool company = i % 7 == 0;
            QString name;
            QString doc;
            if (company) {
                name = QStringLiteral("%1 %2 Ltda")
                           .arg(QString::fromUtf8(farms[rng.bounded(4)]),
                                QString::fromUtf8(last[rng.bounded(15)]));
                QString base;
                for (int d = 0; d < 8; ++d)
                    base += QString::number(rng.bounded(10));
                // Eight random digits and the branch number 0001 make the twelve that the first
                // weight list expects.
                base += QStringLiteral("0001");
                doc = withCheckDigits(base, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                                      {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
            } else {
                name = QStringLiteral("%1 %2 %3")
                           .arg(QString::fromUtf8(first[rng.bounded(16)]),
                                QString::fromUtf8(last[rng.bounded(15)]),
                                QString::fromUtf8(last[rng.bounded(15)]));
                QString base;
                for (int d = 0; d < 9; ++d)
                    base += QString::number(rng.bounded(10));
                doc = withCheckDigits(base, {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
            }
            Binds b;
            b.set("NOME", name.toUpper());
            b.set("TIPO", company ? QStringLiteral("J") : QStringLiteral("F"));
            b.set("DOC", doc);
            b.set("UF", QString::fromLatin1(ufs[rng.bounded(6)]));
            // Entities 23, 46 and so on are inactive: 108 of the default 2500.
            b.set("ATIVA", i % 23 == 0 ? 0 : 1);
            s.execute(
                QStringLiteral(
                    "INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_PESSOA, CNPJ_CPF, UF, ATIVA,"
                    " IGNORAR_CONSULTA_SEFAZ) VALUES (TORQA_VEN.SQ_ENTIDADE.NEXTVAL, :NOME, :TIPO,"
                    " :DOC, :UF, :ATIVA, 0)"),
                b);
        }
        // The order is part of the data: lots follow the schedule, the romaneio follows the lots,
        // and the report rows follow the romaneio, whose typification of some carcasses they
        // replace.
        generateDemoPurchasing(s);
        generateDemoOrdemCompra(s);
        generateDemoPrecos(s);
        generateDemoEscalaAbate(s);
        generateDemoDocumentosOrdemCompra(s);
        generateDemoPagamentoOrdemCompra(s);
        generateDemoMonitoramento(s);
        generateDemoLotes(s);
        generateDemoLotesAcerto(s);
        generateDemoRomaneio(s);
        generateDemoOperacoesLote(s);
        generateDemoRomaneioRelatorios(s);
        generateDemoContratos(s);
        generateDemoAcerto(s);
        generateDemoTitulos(s);
        // The only commit on this path; a generator that committed by itself would leave its rows
        // behind when a later one fails.
        s.commit();
    } catch (...) {
        s.rollback();
        throw;
    }
}

} // namespace erp::erpdb
