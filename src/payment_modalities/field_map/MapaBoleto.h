#pragma once
// The bar-code field map: a bank's rows saying which run of a slip's code goes into which column of the
// modality row. Cutting a code into the row (SetarCodBarraBoleto), the editor's grid of mapped fields
// (MontaGridCodBarra) and the grid's values written back (SetaValorCampoBoleto) as plain functions; the
// reads of the map with bound values.
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "payment_modalities/barcode/CodigoBarras.h"

namespace erp::db {
class Session;
}

namespace erp::payment_modalities {

struct LinhaMapa {
    int ordem = 0;
    QString nomeCampo;
    int posicao = 1;
    int tamanho = 0;
    QString descricao;
};

// The modality row's columns as the map sees them: name (upper case) and whether it holds a floating-point
// number. A map row naming another column is left out, so it cannot break the row's posts.
enum class TipoColuna { Texto, Numero, Data };
using ColunasLinha = std::map<QString, TipoColuna>;

// The writes to make on the row, in order (a null value clears the column).
using Escritas = std::vector<std::pair<QString, QVariant>>;

struct ResultadoCorte {
    std::optional<RecusaCodigo> recusa;
    Escritas escritas;
};
// Cuts `codigo` by the map rows (in ORDEM order): every mapped column is cleared, then receives its pieces
// joined; VALOR_DOCUMENTO is the piece in cents. A code shorter than the map reaches is refused and
// nothing is written; a value piece that is not digits is refused as a wrong code.
ResultadoCorte CortaCodigo(const std::vector<LinhaMapa>& mapa, const QString& codigo,
                           const ColunasLinha& colunas);

// One field of the editor's grid.
struct CampoGrade {
    QString descricao;
    QString valor;
    QString nomeCampo;
};
// The grid of the distinct (description, column) pairs, each showing the row's value: numbers as
// "0,##", text as it is, an empty column as an empty text.
std::vector<CampoGrade> MontaGrade(const std::vector<std::pair<QString, QString>>& pares,
                                   const std::function<QVariant(const QString&)>& valorDaLinha,
                                   const ColunasLinha& colunas);
QString TextoDoValor(const QVariant& valor, TipoColuna tipo);

// SetaValorCampoBoleto: the grid's values (the current one, or every one) as writes on the row. An empty
// value writes NULL; a number is read with either decimal mark. A value that is not a number for a number
// column, or not a date for a date column, is refused.
struct ResultadoGrade {
    std::optional<RecusaCodigo> recusa;
    Escritas escritas;
};
ResultadoGrade SetaValorCampoBoleto(const std::vector<CampoGrade>& grade, int atual, bool todosCampos,
                                    const ColunasLinha& colunas);

// The map rows that apply to a slip of a bar-code type in a layout (0 bar code, 1 typeable line), by ORDEM.
std::vector<LinhaMapa> LeMapa(db::Session& session, const QVariant& idTipoCodBar, int tipo);
// The grid's distinct pairs; a map row of no type counts as type 0.
std::vector<std::pair<QString, QString>> LeCamposGrade(db::Session& session, const QVariant& idTipoCodBar,
                                                       int tipo);

} // namespace erp::payment_modalities

namespace erp::payment_modalities {

// The modality row's columns and their kinds, as the database declares them.
ColunasLinha ColunasDaModalidade(db::Session& session);
// A map row may name only a column of the modality row (any case, blanks around ignored).
bool CampoMapaValido(const QString& nome, const ColunasLinha& colunas);

// Defaults of a new map row of a bank: its key from TORQA_FIN.SQ_CONFIG_BOLETO, TIPO 0, and ORDEM one
// past the largest of the whole table (0 when it is empty).
struct NovaLinhaMapa {
    qint64 sequencial = 0;
    int ordem = 0;
    int tipo = 0;
    int banco = 0;
};
NovaLinhaMapa NovaLinhaDoMapa(db::Session& session, int banco);

// Copying a bank's map onto another, in one transaction: the destination must be given, exist and differ
// from the source, at least one type must be ticked; `pergunta` answers the Yes/No questions (true: Yes).
// A failure leaves the destination's map as it was.
struct PedidoCopia {
    int origem = 0;
    QVariant destino;
    bool codigoBarras = true;
    bool linhaDigitavel = true;
    // The user's rights: a copy inserts rows, replacing a destination's map deletes them.
    bool podeIncluir = true;
    bool podeExcluir = true;
};
struct ResultadoCopia {
    std::optional<RecusaCodigo> recusa; // empty mensagem: the user said No (silent abort)
    int copiadas = 0;
    bool feita = false;
    // The boxes as the answers left them (a type the source lacks is unticked on Yes).
    bool codigoBarras = true;
    bool linhaDigitavel = true;
};
ResultadoCopia CopiaMapa(db::Session& session, const PedidoCopia& pedido,
                         const std::function<bool(const QString&)>& pergunta);

} // namespace erp::payment_modalities

namespace erp::payment_modalities {

// SetarCodBarraBoleto for the editor: the bank's bar-code field text in the chosen layout cut by the
// slip type's map. The editor applies `escritas` (nothing on a refusal) and rebuilds its grid afterwards in
// every case.
ResultadoCorte SetarCodBarraBoleto(db::Session& session, int banco, const QString& texto,
                                   LeiauteCodigo leiaute, const QVariant& idTipoCodBar,
                                   const ColunasLinha& colunas);

// MontaGridCodBarra for the editor: the grid of the slip type's map in the layout; none (the grid keeps
// what it shows) for a bank without slips or a row without a type.
std::optional<std::vector<CampoGrade>>
MontaGridCodBarra(db::Session& session, int banco, LeiauteCodigo leiaute, const QVariant& idTipoCodBar,
                  const std::function<QVariant(const QString&)>& valorDaLinha, const ColunasLinha& colunas);

// The register's slip-printing procedure name: a plain identifier, optionally qualified by its schema and
// package ("TORQA_FIN.PKG_BOLETO.IMPRIME"); empty is allowed. It is stored, never run here.
bool NomeProcedureValido(const QString& nome);
QString MensagemProcedureInvalida();

} // namespace erp::payment_modalities
