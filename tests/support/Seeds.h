#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

#include "platform/db/Connection.h"

namespace erp::db {
class Session;
}

namespace erp::test {
class ErpTestDatabase;
}

// Rows for tests, built from the ERP stand-in's table declarations: only the columns a test cares about are
// named; a column the table does not declare fails the test's set-up by name. Dates are given as QDate.
namespace erp::test::seed {

// One row of any declared table.
class Linha {
public:
    explicit Linha(QString tabela) : m_tabela(std::move(tabela)) {}
    Linha& com(const QString& coluna, const QVariant& valor);
    void grava(db::Session& sessao) const;
    void grava(ErpTestDatabase& banco) const;
    const QString& tabela() const { return m_tabela; }

protected:
    QString m_tabela;
    db::Binds m_valores;
};

// An item of an order (Ordem::item fills its order in).
class Item : public Linha {
public:
    explicit Item(int id);
    Item& com(const QString& coluna, const QVariant& valor) {
        return static_cast<Item&>(Linha::com(coluna, valor));
    }
    Item& ordem(int id) { return com(QStringLiteral("ID_ORDEM_COMPRA_GADO"), id); }
    Item& especie(int especie) { return com(QStringLiteral("ID_ESPECIE_GADO"), especie); }
    Item& quantidade(double cabecas) { return com(QStringLiteral("QUANTIDADE"), cabecas); }
    Item& pesoMedio(double arrobas) { return com(QStringLiteral("PESO_MEDIO"), arrobas); }
    Item& valorArroba(double valor) { return com(QStringLiteral("VALOR_ARROBA"), valor); }
    Item& situacao(const QString& s) { return com(QStringLiteral("SITUACAO"), s); }
};

// A payment form of an order: its kind ("VI", "PR", ...) and share of the order.
class Pagamento : public Linha {
public:
    Pagamento(int id, const QString& forma, double porcentagem);
    Pagamento& com(const QString& coluna, const QVariant& valor) {
        return static_cast<Pagamento&>(Linha::com(coluna, valor));
    }
    Pagamento& ordem(int id) { return com(QStringLiteral("ID_ORDEM_COMPRA_GADO"), id); }
};

// An order as the purchase-order fixtures have it: a purchase ('C') of producer 1 on property 1, 40 head,
// currency 1, company 1 on line 10, pending; with its items and payment forms.
class Ordem : public Linha {
public:
    explicit Ordem(int id);
    Ordem& com(const QString& coluna, const QVariant& valor) {
        return static_cast<Ordem&>(Linha::com(coluna, valor));
    }
    Ordem& empresa(int empresa) { return com(QStringLiteral("CODIGO_EMPRESA"), empresa); }
    Ordem& linha(int linha) { return com(QStringLiteral("ID_LINHA_PRODUCAO"), linha); }
    Ordem& situacao(const QString& s) { return com(QStringLiteral("SITUACAO"), s); }
    // The purchase and slaughter day.
    Ordem& abate(const QDate& dia);
    Ordem& item(Item item);
    Ordem& pagamento(Pagamento pagamento);
    void grava(db::Session& sessao) const;
    void grava(ErpTestDatabase& banco) const;
    int id() const { return m_id; }

private:
    int m_id;
    std::vector<Linha> m_linhas; // items and payment forms
};

// A slaughter lot of an order with its carcass weighings.
class Lote : public Linha {
public:
    Lote(int id, int ordem);
    Lote& com(const QString& coluna, const QVariant& valor) {
        return static_cast<Lote&>(Linha::com(coluna, valor));
    }
    // One carcass: the weights of its halves.
    Lote& pesagem(int id, double peso1, double peso2);
    void grava(db::Session& sessao) const;
    void grava(ErpTestDatabase& banco) const;

private:
    int m_id;
    std::vector<Linha> m_pesagens;
};

} // namespace erp::test::seed
