#pragma once
// The rules of an order's discount-table forms as plain functions: what a key edit shows when it is left,
// the question before the links are made, and the keys the percentage editor opens.
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace erp::lots_settlement {

namespace msg_desconto {
inline const QString Todas = QStringLiteral("< Todas >");
inline const QString TodasSaida = QStringLiteral("< Todas > ");
inline const QString InformeEspecie = QStringLiteral("É necessário informar a Espécie Gado!");
inline const QString NadaAGerar = QStringLiteral("Não existem registros a serem gerado(s).");
} // namespace msg_desconto

// "Existem n registro(s) a ser(em) gerados. Deseja continuar?"
QString perguntaGeracao(int registros);

// The description of a key's row, none when there is no such row.
using DescricaoDe = std::function<std::optional<QString>(const QVariant& chave)>;

// A filter of the insert dialog when its edit is left: 0 or less is any value and is not looked up; a key
// shows its row's description, and a key without a row empties the label and keeps the focus there.
struct SaidaFiltro {
    QString rotulo;
    bool voltaFoco = false;
};
SaidaFiltro saidaFiltro(double valor, const DescricaoDe& descricaoDe);

// A key edit of the percentage editor when it is left with `texto` typed: an empty text changes nothing; a
// key with a row shows its description; one without a row clears code and description and keeps the
// focus. Quality "0" on a new row stands for every quality.
struct SaidaChave {
    bool muda = false; // the fields change
    bool limpaCodigo = false;
    QString descricao;
    bool voltaFoco = false;
};
SaidaChave saidaChave(const QString& texto, const DescricaoDe& descricaoDe);
SaidaChave saidaQualidade(const QString& texto, bool novo, const DescricaoDe& descricaoDe);

// HabilitaChavesTabelaDesconto: the four keys and their searches open only for a new row, which starts on
// the species; a linked row starts on "% Desconto".
struct ChavesTabelaDesconto {
    bool habilitadas = false;
    bool focoNaEspecie = false;
};
ChavesTabelaDesconto chavesTabelaDesconto(bool novo);

} // namespace erp::lots_settlement
