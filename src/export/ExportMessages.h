#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>

// The texts a run shows, byte for byte.
namespace agregar::ExportMessages {

inline QString diretorioNaoInformado()
{
    return QStringLiteral("Diretório onde deve ser salvo o arquivo de exportação deve ser informado");
}
inline QString nenhumArquivoMarcado()
{
    return QStringLiteral("Nenhum arquivo foi marcado para exportação!");
}
// The folder field names something that cannot take the files.
inline QString naoEPasta(const QString &pasta)
{
    return QStringLiteral("\"%1\" não é uma pasta. Informe a pasta onde os arquivos devem ser salvos.").arg(pasta);
}
inline QString pastaSemGravacao(const QString &pasta)
{
    return QStringLiteral("Não é possível gravar na pasta \"%1\": este usuário não tem permissão para gravar nela, "
                          "ou a pasta é somente leitura.")
        .arg(pasta);
}
inline QString confirmarGeracao()
{
    return QStringLiteral("Deseja gerar os arquivos de exportação marcados?");
}

// A no-break space stands before "faturamento", and the text ends with a double quote.
inline QString materialNaoHabilitado(const QString &codigo, const QString &descricao)
{
    return QStringLiteral("Material ") + codigo + QStringLiteral(" - ") + descricao
        + QStringLiteral(" não habilitado para\u00A0faturamento!\"");
}
// Lines broken by a lone carriage return. Products whose code is no number at all
// (naoNumericos, lines of codigoNaoNumerico) are named before the question, the first
// ten of them and how many more.
inline QString produtosSemCodigo(const QStringList &naoNumericos = {})
{
    QString text = QStringLiteral("Existem produtos sem o \"Código do AGREGAR\" informado!\r"
                                  "Para realizar a geração dos arquivos é necessário informar todos os "
                                  "códigos do AGREGAR nos produtos!\r\r");
    if (!naoNumericos.isEmpty()) {
        constexpr qsizetype kNamed = 10;
        text += QStringLiteral("O \"Código do AGREGAR\" destes produtos não é um número:\r");
        for (const QString &line : naoNumericos.first(std::min(kNamed, naoNumericos.size())))
            text += line + u'\r';
        if (const qsizetype more = naoNumericos.size() - kNamed; more > 0)
            text += (more == 1 ? QStringLiteral("... e mais 1 produto")
                               : QStringLiteral("... e mais %1 produtos").arg(more))
                + u'\r';
        text += u'\r';
    }
    return text + QStringLiteral("Deseja configurar os produtos agora?");
}
// A product whose code is no number, with that code as it is stored.
inline QString codigoNaoNumerico(const QString &codigo, const QString &descricao, const QString &valor)
{
    return QStringLiteral("%1 - %2: \"%3\"").arg(codigo, descricao, valor);
}

inline QString acioneNovamente()
{
    return QStringLiteral("Para gerar os arquivos, acione novamente o botão \"Exportar\"!");
}
inline QString nenhumArquivoGerado()
{
    return QStringLiteral("Nenhum arquivo foi gerado!");
}
inline QString arquivosGerados()
{
    return QStringLiteral("Arquivos gerados com sucesso!");
}

// The folder a run found with the moves of a killed run half done, and completed.
inline QString trocaCompletada(const QString &pasta, const QStringList &trocados, const QStringList &removidos)
{
    QString text = QStringLiteral("A exportação anterior na pasta %1 foi interrompida no meio da troca dos arquivos. "
                                  "A troca foi completada agora")
                       .arg(pasta);
    if (trocados.isEmpty())
        text += u'.';
    else
        text += QStringLiteral(": a pasta tem o conjunto inteiro daquela exportação (%1).")
                    .arg(trocados.join(QStringLiteral(", ")));
    if (removidos.size() == 1)
        text += QStringLiteral(" Sem registros naquela exportação, foi removido: %1.").arg(removidos.first());
    else if (removidos.size() > 1)
        text += QStringLiteral(" Sem registros naquela exportação, foram removidos: %1.")
                    .arg(removidos.join(QStringLiteral(", ")));
    return text;
}

inline QString painelValidando()
{
    return QStringLiteral("Aguarde! Validando os produtos das Notas Fiscais no período...");
}
inline QString painelIniciando()
{
    return QStringLiteral("Iniciando geração dos arquivos...");
}
inline QString painelGerando(const QString &fileName)
{
    return QStringLiteral("Gerando arquivo \"%1\"...").arg(fileName);
}
inline QString painelAguarde()
{
    return QStringLiteral("Aguarde...");
}

} // namespace agregar::ExportMessages
