// Walks the whole purchase road on a fresh demo database, as a buyer would in the demo host, and saves one
// picture per step: the list, a new order with its header picked through the searches (F3), the negotiated
// prices, two items of different species through the item dialog (the ox above the price table, so that the
// order is not approved at once on closing), two payment forms summing 100 %, the save, the closing with its
// price justification, the approval with its re-authentication, its undo, the undo of the closing, the
// cancellation with its justification and its undo. Every message box on the way is pictured and answered
// with its first button. Then, for each demo user in each language, the list and the detail of a demo order.
//
//   build/tests/purchase_orders/road_screenshots FOLDER
//
// The order webhook goes to a loopback peer of the program that answers as the receiver does.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "forms/U_PesquisaGlobal5.h"
#include "host/DemoSetup.h"
#include "module/Library.h"
#include "platform/db/DataSet.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbMemo.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/items/U_OrdemCompraItens.h"
#include "purchase_orders/detail/payment/PaginaFormaPagamento.h"
#include "purchase_orders/detail/prices/PaginaPrecos.h"
#include "purchase_orders/dialogs/U_JustificativasOrdemCompra.h"
#include "purchase_orders/dialogs/U_LoginOrdemCompra.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "support/LoopbackHttpPeer.h"
#include "support/ModalStep.h"
#include "support/PictureProgram.h"
#include "support/RoadPictures.h"

namespace erp::test {
namespace {

using Detalhe = TF_OrdemCompraDetalhe;

// F3 in `edit`, else the search button: picks the first row the search offers.
void pesquisa(Album& album, Detalhe& d, QWidget* edit, QAbstractButton* botao, const QString& nome) {
    bool abriu = false;
    auto escolhe = [&](TF_PesquisaGlobal5& p) {
        abriu = true;
        album.foto(p, QStringLiteral("pesquisa_") + nome, QStringLiteral("search of ") + nome);
        p.B_OK->click();
    };
    {
        ModalStep<TF_PesquisaGlobal5> passo(escolhe);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F3);
        QApplication::processEvents();
    }
    if (!abriu) {
        album.falha(QStringLiteral("F3 in the %1 edit opened no search").arg(nome));
        ModalStep<TF_PesquisaGlobal5> passo(escolhe);
        botao->click();
    }
    album.foto(d, QStringLiteral("cabecalho_") + nome, QStringLiteral("header after picking ") + nome);
}

void item(Album& album, Detalhe& d, int especie, int cabecas, double peso, double arroba) {
    ModalStep<TF_OrdemCompraItens> passo([&](TF_OrdemCompraItens& f) {
        auto campo = [&](const char* n) { return f.MainTable->FieldByName(QString::fromUtf8(n)); };
        campo("CODIGO_RACA")->SetAsFloat(1);
        campo("Código")->SetAsFloat(especie);
        f.DBEdit1Exit();
        campo("Quantidade")->SetAsFloat(cabecas);
        campo("Média de Peso")->SetAsFloat(peso);
        campo("Valor Arroba")->SetAsFloat(arroba);
        album.foto(f, QStringLiteral("item_%1").arg(especie),
                   QStringLiteral("item dialog, species %1 filled").arg(especie));
        f.B_Grava->click();
    });
    d.SpeedButton6->click();
    if (!passo.ran()) album.falha(QStringLiteral("the item dialog did not open"));
}

void pagamento(Detalhe& d, int codigo, double percentual) {
    d.SpeedButton15->click();
    auto campo = [&](const char* n) {
        return d.pagamento().Q_Forma_Pagamento.FieldByName(QString::fromUtf8(n));
    };
    campo("Código")->SetAsString(QString::number(codigo));
    campo("Percentual")->SetAsFloat(percentual);
    campo("ESPECIE_TITULO")->SetAsString(QStringLiteral("DP"));
    d.pagamento().Q_Forma_Pagamento.Post();
}

// The module as `usuario` in `idioma`; the order webhook sent to `webhook` when one is given.
struct Sessao : DemoModulo {
    Sessao(const QString& usuario, int idioma, const QString& webhook)
        : DemoModulo(usuario, idioma, [&](const QString& banco, const host::Settings& settings) {
              if (webhook.isEmpty()) return;
              auto dono = host::login(banco, QStringLiteral("TORQA"), settings.ownerPassword);
              db::Binds url;
              url.set(QStringLiteral("URL"), webhook);
              dono->execute(QStringLiteral("UPDATE TORQA_MAT.INTEGRACAO_API SET URL = :URL"
                                           " WHERE NOME = 'ValtorinWebhooks'"),
                            url);
          }) {}
};

// The whole road as `usuario`, approving as `aprovador`; without one, the approval is only looked at (a
// buyer has no approval permission in the demo), and the cancelling too when it is not offered.
void estrada(Album& album, const QString& usuario, int idioma, const QString& aprovador) {
    LoopbackHttpPeer receptor([](const PeerRequest&) {
        PeerResponse r;
        r.body = R"({"status":"OK","message":"Recebido"})";
        r.contentType = "application/json";
        return r;
    });
    Sessao s(usuario, idioma, receptor.url(QStringLiteral("/webhooks/")));
    Mensagens mensagens(album);
    TF_OrdemCompra* l = F_OrdemCompra;
    if (!l) return album.falha(QStringLiteral("the order list did not open"));
    l->resize(1366, 738);
    l->show();
    album.foto(*l, QStringLiteral("lista"), QStringLiteral("order list as ") + usuario);

    double numero = 0;
    {
        ModalStep<Detalhe> nova([&](Detalhe& d) {
            album.foto(d, QStringLiteral("nova"), QStringLiteral("new order, empty header"));
            pesquisa(album, d, d.DBEdit2, d.SpeedButton9, QStringLiteral("pecuarista"));
            pesquisa(album, d, d.DBEdit3, d.SpeedButton10, QStringLiteral("propriedade"));
            pesquisa(album, d, d.DBEdit1, d.SpeedButton12, QStringLiteral("assessor"));
            pesquisa(album, d, d.DBEdt_Procedencia, d.b_destino_abate, QStringLiteral("procedencia"));
            numero = d.MainTable->FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat();
            // The first item stores the order and asks for the negotiated prices first.
            d.pageControlItens->setCurrentWidget(d.tabItens);
            d.SpeedButton6->click();
            album.foto(d, QStringLiteral("precos_pedidos"),
                       QStringLiteral("where the item click leaves the buyer"));
            d.cxButtonAlteraPrecoNegociado->click();
            if (d.precos().QNegociacaoEspecie.State() == db::DataSetState::Edit)
                d.precos().QNegociacaoEspecie.Post();
            album.foto(d, QStringLiteral("precos"),
                       QStringLiteral("negotiated prices loaded from the price table"));
            d.pageControlItens->setCurrentWidget(d.tabItens);
            item(album, d, 1, 20, 18.5, 325);
            item(album, d, 2, 12, 14, 290);
            album.foto(d, QStringLiteral("itens"), QStringLiteral("two items in the grid"));
            d.pageControlItens->setCurrentWidget(d.tabFormaPagamento);
            pagamento(d, 1, 60);
            pagamento(d, 3, 40);
            album.foto(d, QStringLiteral("pagamentos"), QStringLiteral("payment forms 60 % + 40 %"));
            d.B_Grava->click();
            QApplication::processEvents();
            if (d.isVisible()) {
                album.foto(d, QStringLiteral("nao_gravou"), QStringLiteral("still open after Grava"));
                d.MainTable->Cancel();
                d.B_Sair->click();
            }
        });
        l->B_Novo->click();
        if (!nova.ran()) return album.falha(QStringLiteral("New opened no detail"));
    }
    album.foto(*l, QStringLiteral("lista_gravada"), QStringLiteral("list after saving the new order"));
    if (!l->MainTable.Locate(QStringLiteral("Número Ordem Compra"), numero))
        return album.falha(QStringLiteral("the new order is not in the list"));

    // What the database holds, beside what the screen shows.
    auto noBanco = [&](const QString& passo) {
        db::Binds b;
        b.set(QStringLiteral("N"), numero);
        db::ResultSet rs;
        s.sessao->execute(QStringLiteral("SELECT SITUACAO, USUARIO_FECHAMENTO, USUARIO_APROVACAO FROM"
                                         " TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :N"),
                          b, &rs);
        const auto& r = rs.rows.front();
        return QStringLiteral("%1 (stored: %2, closed by %3, approved by %4)")
            .arg(passo, r.at(0).toString(), r.at(1).toString(), r.at(2).toString());
    };
    ModalStep<Detalhe> estados([&](Detalhe& d) {
        album.foto(d, QStringLiteral("aberta"), noBanco(QStringLiteral("the saved order opened again")));
        {
            // The ox above the table and its tolerance: the closing asks why.
            ModalStep<TF_OrdemCompraJustificativaPreco> porque([&](TF_OrdemCompraJustificativaPreco& f) {
                f.MemoJustificativa->setPlainText(
                    QStringLiteral("Lote de bois pesados, acima da tabela por acordo com a diretoria."));
                album.foto(f, QStringLiteral("justificativa_preco"), QStringLiteral("price justification"));
                f.B_Sair->click();
            });
            d.SpeedButton25->click();
            if (!porque.ran()) album.falha(QStringLiteral("closing asked for no price justification"));
        }
        album.foto(d, QStringLiteral("fechada"), noBanco(QStringLiteral("after Fechar")));
        if (aprovador.isEmpty()) {
            std::fprintf(stderr, "Aprovar offered to %s: %s\n", qPrintable(usuario),
                         d.SpeedButton38->isEnabled() ? "yes" : "no");
        } else {
            {
                ModalStep<TF_LoginOrdemCompra> reautentica([&](TF_LoginOrdemCompra& f) {
                    f.Edit1->setText(aprovador);
                    f.Edit2->setText(QStringLiteral("demo"));
                    album.foto(f, QStringLiteral("login"),
                               QStringLiteral("re-authentication as ") + aprovador);
                    f.B_Ok->click();
                });
                d.SpeedButton38->click();
                if (!reautentica.ran())
                    album.falha(QStringLiteral("approval asked for no re-authentication"));
            }
            album.foto(d, QStringLiteral("aprovada"), noBanco(QStringLiteral("after Aprovar")));
            {
                ModalStep<TF_LoginOrdemCompra> reautentica([&](TF_LoginOrdemCompra& f) {
                    f.Edit1->setText(aprovador);
                    f.Edit2->setText(QStringLiteral("demo"));
                    f.B_Ok->click();
                });
                d.SpeedButton38->click();
            }
            album.foto(d, QStringLiteral("aprovacao_desfeita"),
                       noBanco(QStringLiteral("after undoing the approval")));
        }
        d.SpeedButton25->click();
        album.foto(d, QStringLiteral("fechamento_desfeito"),
                   noBanco(QStringLiteral("after undoing the closing")));
        if (!d.SpeedButton28->isEnabled()) {
            std::fprintf(stderr, "Cancelar not offered to %s\n", qPrintable(usuario));
        } else {
            {
                ModalStep<TF_JustificativaOrdemCompraGado> justifica([&](TF_JustificativaOrdemCompraGado& f) {
                    f.DBMemo1->setPlainText(
                        QStringLiteral("Produtor desistiu da venda; caminhão não disponível."));
                    album.foto(f, QStringLiteral("justificativa"), QStringLiteral("cancel justification"));
                    f.B_Sair->click();
                });
                d.SpeedButton28->click();
                if (!justifica.ran()) album.falha(QStringLiteral("cancelling asked for no justification"));
            }
            album.foto(d, QStringLiteral("cancelada"), noBanco(QStringLiteral("after Cancelar")));
            d.SpeedButton28->click();
            album.foto(d, QStringLiteral("cancelamento_desfeito"),
                       noBanco(QStringLiteral("after undoing the cancellation")));
        }
        d.B_Sair->click();
    });
    l->B_Altera->click();
    if (!estados.ran()) return album.falha(QStringLiteral("Altera opened no detail"));
    album.foto(*l, QStringLiteral("lista_final"), QStringLiteral("list at the end of the road"));
    std::fprintf(stderr, "webhook requests: %lld\n", static_cast<long long>(receptor.requests().size()));
}

// The list and the detail of a pending demo order, each page, as `usuario` in `idioma`.
void vitrine(Album& album, const QString& usuario, int idioma) {
    Sessao s(usuario, idioma, {});
    Mensagens mensagens(album);
    TF_OrdemCompra* l = F_OrdemCompra;
    if (!l) return album.falha(QStringLiteral("the order list did not open"));
    const QString quem = QStringLiteral("%1, language %2").arg(usuario).arg(idioma);
    l->resize(1366, 738);
    l->show();
    album.foto(*l, QStringLiteral("lista_%1_%2").arg(usuario.toLower()).arg(idioma),
               QStringLiteral("list: ") + quem);
    l->MainTable.Locate(QStringLiteral("Situação"), QStringLiteral("PE"));
    ModalStep<Detalhe> detalhe([&](Detalhe& d) {
        for (int i = 0; i < d.PageControl2->count(); ++i) {
            if (!d.PageControl2->isTabVisible(i)) continue;
            d.PageControl2->setCurrentIndex(i);
            album.foto(d, QStringLiteral("detalhe_%1_%2_%3").arg(usuario.toLower()).arg(idioma).arg(i),
                       QStringLiteral("detail page %1: %2").arg(i).arg(quem));
        }
        d.PageControl2->setCurrentIndex(0);
        d.MainTable->Cancel();
        d.B_Sair->click();
    });
    l->B_Altera->click();
    if (!detalhe.ran()) album.falha(QStringLiteral("Altera opened no detail: ") + quem);
}

} // namespace
} // namespace erp::test

int main(int argc, char** argv) {
    return erp::test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& folder) {
        erp::test::Album album(folder);
        erp::test::estrada(album, QStringLiteral("SUPERVISOR"), 1, QStringLiteral("SUPERVISOR"));
        erp::test::estrada(album, QStringLiteral("COMPRADOR"), 3, {});
        for (const char* usuario : {"COMPRADOR", "SUPERVISOR", "FINANCEIRO"})
            for (int idioma = 1; idioma <= 3; ++idioma)
                erp::test::vitrine(album, QString::fromLatin1(usuario), idioma);
        return album.ok() ? 0 : 1;
    });
}
