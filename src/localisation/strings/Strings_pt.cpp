// Portuguese (Brazil). Address with "você"; "baixar" for download,
// "aplicativo", "instalador", "área de trabalho". Keys 2+3 and 7+8 sit side by
// side and read as one phrase; the check-box texts are only M0/M2 − 25 pixels
// wide, so the article or preposition starts the link text ("Aceito" + "o
// Contrato...", "Participar" + "do Programa..."). Keys 43 and 44 appear twice,
// first with the English text and then translated: the later entry wins, so
// users read Portuguese; the layout of 95 entries is kept on purpose.
#include "BuildSettings.h"
#include "localisation/strings/StringTables.h"

namespace lm::strings {

namespace {
// Lists the Portuguese rows for Portuguese() to hand out, in an order that carries meaning. Keys 0
// to 93 are all present and two of them occur twice, so there are 94 + 2 = 96 rows. The English
// versions of 43 and 44 sit at indexes 43 and 44, the translated ones at 45 and 46, and from there
// each row is two places past its key: key 45 is at index 47 and key 93 at 95. Sorting the rows or
// moving the translated pair above the English one would change which text a lookup by order ends
// on.
constexpr StringEntry kTablePt[] = {
    {0, "Instalar"},
    {1, "Personalizar"},
    {2, "Aceito"},
    {3, "o Contrato de Licença do Usuário"},
    {4, "Criar atalho na área de trabalho"},
    {5, "Criar atalho no menu Iniciar"},
    {6, "Executar ao iniciar o sistema"},
    {7, "Participar"},
    {8, "do Programa de Melhoria da Experiência do Usuário"},
    {9, "Iniciar o __PRODUCT_NAME__"},
    {10, "Tem certeza de que deseja sair da instalação do __PRODUCT_NAME__?"},
    {11, "OK"},
    {12, "Cancelar"},
    {13,
     "Não é possível continuar a instalação porque o Pelvora já está em execução. Feche-o para tentar "
     "novamente ou force o fechamento."},
    {14, "Repetir"},
    {15, "Forçar fechamento"},
    {16, "Criar ícone de Inicialização Rápida"},
    {17, "Selecione uma pasta na lista abaixo e clique em OK."},
    {18, "Novidades"},
    {19, "Sim"},
    {20, "Não"},
    {21, "Instalando..."},
    {22, "Anular"},
    {23, "Tem certeza de que deseja desinstalar?"},
    {24, "Desinstalar"},
    {25, "Manter minhas configurações pessoais."},
    {26, "Desinstalando..."},
    {27, "Desinstalação concluída! Obrigado pelo seu apoio!"},
    {28, "Concluir"},
    {29, "Remover a configuração"},
    {30, "Tem certeza de que deseja remover o __PRODUCT_NAME__?"},
    {31, "O Windows XP não é mais compatível."},
    {32, "O Windows Vista não é mais compatível."},
    {33, "O __PRODUCT_NAME__ não é compatível com o seu sistema operacional atual."},
    {34, "O caminho de instalação é inválido."},
    {35, "Não há espaço livre suficiente na unidade selecionada."},
    {36,
     "Ops! Esta versão do __PRODUCT_NAME__ funciona apenas em sistemas operacionais de 64 bits. Baixe e "
     "instale a versão de 32 bits."},
    {37, "No momento, o __PRODUCT_NAME__ funciona apenas no Windows de 64 bits."},
    {38, "Desinstalar"},
    {39, "Desinstalar aplicativo"},
    {40, "Aplicativo"},
    {41, "Online"},
    {42, "Página inicial"},
    {43, "You must restart your computer to install the new version. Are you sure to proceed?"},
    {44, "Restart Now"},
    {43,
     "Você precisa reiniciar o computador para instalar a nova versão. Tem certeza de que deseja "
     "continuar?"},
    {44, "Reiniciar agora"},
    {45, "Falha no download. Tente novamente ou baixe o instalador offline em " LUMETRA_VENDOR_HOST "."},
    {46, "O instalador online está desatualizado. Baixe a versão mais recente em " LUMETRA_VENDOR_HOST "."},
    {47, "Baixando..."},
    {48, "Verificando dados, aguarde..."},
    {49, "Obtendo informações do download..."},
    {50, "__PRODUCT_NAME__ Online"},
    {51, "Desinstalar o __PRODUCT_NAME__"},
    {52, "Iniciar"},
    {53, "A instalação começará automaticamente em XXX segundos."},
    {54, "Baixando o arquivo de instalação..."},
    {55, "Iniciar o __PRODUCT_NAME__ ao concluir a instalação"},
    {56, "oficial"},
    {57, "Comprar agora"},
    {58, "Continuar"},
    {59, "Remover"},
    {60, "Mais informações..."},
    {61, "Você poderia nos dizer por que deseja desinstalá-lo?"},
    {62, "Outro"},
    {63, "O preço não é adequado."},
    {64, "Ele não consegue abrir os discos ou arquivos de vídeo."},
    {65, "É difícil de usar."},
    {66, "Só quero desinstalar o programa."},
    {67, "Não estou satisfeito com a velocidade de conversão ou a qualidade do vídeo."},
    {68, "As funções não atendem às minhas expectativas."},
    {69, "Não consigo baixar os vídeos."},
    {70, "Não estou satisfeito com a velocidade de download dos vídeos."},
    {71, "Oferecemos a você 30% de desconto no pacote-presente vitalício Kavrix All-In-One."},
    {72, "Oferecemos a você 30% de desconto no pacote-presente vitalício Marlowind All-In-One."},
    {73, "O guia do usuário oferece instruções passo a passo."},
    {74,
     "Oferecemos suporte à conversão com aceleração de hardware NVIDIA/Intel/AMD. Você poderia nos informar "
     "a configuração do seu hardware?"},
    {75, "O desinstalador detectou que o __PRODUCT_NAME__ está em execução."},
    {76, "Feche todas as instâncias dele agora e clique em OK para continuar ou em Cancelar para sair."},
    {77, "O desinstalador detectou que o __PRODUCT_NAME__ está em execução."},
    {78, "Feche todas as instâncias dele agora e clique em OK para continuar ou em Cancelar para sair."},
    {79, "Desinstalação concluída com sucesso!"},
    {80, "Falha na desinstalação!"},
    {81, "Cerca de XXX segundos restantes"},
    {82, "Obrigado por usar o __PRODUCT_NAME__."},
    {83, "Mais aplicativos de que você pode gostar"},
    {84,
     "Baixe vídeos em 1080p da Netflix, da Amazon e de mais de 1000 serviços de streaming em alta "
     "velocidade."},
    {85,
     "Reproduza qualquer disco, vídeos locais e vídeos em streaming. Organize sua biblioteca de filmes e "
     "músicas."},
    {86, "Melhore a qualidade do vídeo e aumente a resolução com tecnologia de IA."},
    {87, "Soluções completas de backup, conversão e criação de DVD/Blu-ray/UHD."},
    {88, "Melhore a qualidade de vídeo e áudio e aumente a resolução do vídeo com tecnologia de IA."},
    {89,
     "Para instalar o __PRODUCT_NAME__, você precisa aprovar e selecionar “Sim” na caixa de diálogo do "
     "Controle de Conta de Usuário (UAC). "},
    {90, "O __PRODUCT_NAME__ acessará e salvará apenas os arquivos de instalação. É seguro e confiável."},
    {91, "Deseja continuar a instalação do __PRODUCT_NAME__ agora?"},
    {92, "Tem certeza de que deseja cancelar o processo? Se cancelar, a instalação será interrompida."},
    {93, "Não foi possível instalar o __PRODUCT_NAME__. Tente novamente."},
};
}  // namespace

// Passes on both versions of the repeated keys; nothing here merges or drops a row. The result
// thus depends on how the rows are read. Storing them one after another under their key leaves
// "Reiniciar agora" for key 44, since it overwrites "Restart Now". A search from the front that
// stops at the first match would return the English text instead, and so would a map insert that
// refuses keys it already has. A binary search gives no firm choice between equal keys. Code that
// reads this view has to let the last match count.
StringTableView Portuguese() {
    // The length has to come from the array's type, and it is the number of rows, 96, not the 94
    // distinct keys; code that sizes a buffer or checks completeness must keep the two apart. The
    // array has static storage duration, so a view that merely points at it stays usable after the
    // return. The texts are bytes in the execution character set: in UTF-8 "Não" has 3 letters but
    // 4 bytes, so cutting a string at a byte position can split a letter. The marker
    // __PRODUCT_NAME__ and the XXX in keys 53 and 81 are still unreplaced.
    return StringTableView(kTablePt);
}

}  // namespace lm::strings
