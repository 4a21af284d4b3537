// Portuguese (Brazil). Address with "você"; "baixar" for download,
// "aplicativo", "instalador", "área de trabalho". Keys 2+3 and 7+8 sit side by
// side and read as one phrase; the check-box texts are only M0/M2 − 25 pixels
// wide, so the article or preposition starts the link text ("Aceito" + "o
// Contrato...", "Participar" + "do Programa..."). Keys 43 and 44 appear twice,
// first with the English text and then translated: the later entry wins, so
// users read Portuguese; the layout of 95 entries is kept on purpose.
#include "BuildSettings.h"
#include "ui/strings/StringTables.h"

namespace lm::strings {

namespace {
// Supplies the Brazilian Portuguese wording for the installer, its download step and the
// uninstaller, as constant pairs of number and text behind one accessor. Portuguese() returns a
// view of the whole array in its written order, with repeated keys left in, so what a repeated key
// yields is settled at lookup. That makes row order part of the data here. There is no mutable
// state, and no call has to come before another.
constexpr StringEntry kTablePt[] = {
    {0, L"Instalar"},
    {1, L"Personalizar"},
    {2, L"Aceito"},
    {3, L"o Contrato de Licença do Usuário"},
    {4, L"Criar atalho na área de trabalho"},
    {5, L"Criar atalho no menu Iniciar"},
    {6, L"Executar ao iniciar o sistema"},
    {7, L"Participar"},
    {8, L"do Programa de Melhoria da Experiência do Usuário"},
    {9, L"Iniciar o __PRODUCT_NAME__"},
    {10, L"Tem certeza de que deseja sair da instalação do __PRODUCT_NAME__?"},
    {11, L"OK"},
    {12, L"Cancelar"},
    {13,
     L"Não é possível continuar a instalação porque o Pelvora já está em execução. Feche-o para tentar "
     L"novamente ou force o fechamento."},
    {14, L"Repetir"},
    {15, L"Forçar fechamento"},
    {16, L"Criar ícone de Inicialização Rápida"},
    {17, L"Selecione uma pasta na lista abaixo e clique em OK."},
    {18, L"Novidades"},
    {19, L"Sim"},
    {20, L"Não"},
    {21, L"Instalando..."},
    {22, L"Anular"},
    {23, L"Tem certeza de que deseja desinstalar?"},
    {24, L"Desinstalar"},
    {25, L"Manter minhas configurações pessoais."},
    {26, L"Desinstalando..."},
    {27, L"Desinstalação concluída! Obrigado pelo seu apoio!"},
    {28, L"Concluir"},
    {29, L"Remover a configuração"},
    {30, L"Tem certeza de que deseja remover o __PRODUCT_NAME__?"},
    {31, L"O Windows XP não é mais compatível."},
    {32, L"O Windows Vista não é mais compatível."},
    {33, L"O __PRODUCT_NAME__ não é compatível com o seu sistema operacional atual."},
    {34, L"O caminho de instalação é inválido."},
    {35, L"Não há espaço livre suficiente na unidade selecionada."},
    {36,
     L"Ops! Esta versão do __PRODUCT_NAME__ funciona apenas em sistemas operacionais de 64 bits. Baixe e "
     L"instale a versão de 32 bits."},
    {37, L"No momento, o __PRODUCT_NAME__ funciona apenas no Windows de 64 bits."},
    {38, L"Desinstalar"},
    {39, L"Desinstalar aplicativo"},
    {40, L"Aplicativo"},
    {41, L"Online"},
    {42, L"Página inicial"},
    {43, L"You must restart your computer to install the new version. Are you sure to proceed?"},
    {44, L"Restart Now"},
    {43,
     L"Você precisa reiniciar o computador para instalar a nova versão. Tem certeza de que deseja "
     L"continuar?"},
    {44, L"Reiniciar agora"},
    {45, L"Falha no download. Tente novamente ou baixe o instalador offline em " LUMETRA_VENDOR_HOST L"."},
    {46, L"O instalador online está desatualizado. Baixe a versão mais recente em " LUMETRA_VENDOR_HOST L"."},
    {47, L"Baixando..."},
    {48, L"Verificando dados, aguarde..."},
    {49, L"Obtendo informações do download..."},
    {50, L"__PRODUCT_NAME__ Online"},
    {51, L"Desinstalar o __PRODUCT_NAME__"},
    {52, L"Iniciar"},
    {53, L"A instalação começará automaticamente em XXX segundos."},
    {54, L"Baixando o arquivo de instalação..."},
    {55, L"Iniciar o __PRODUCT_NAME__ ao concluir a instalação"},
    {56, L"oficial"},
    {57, L"Comprar agora"},
    {58, L"Continuar"},
    {59, L"Remover"},
    {60, L"Mais informações..."},
    {61, L"Você poderia nos dizer por que deseja desinstalá-lo?"},
    {62, L"Outro"},
    {63, L"O preço não é adequado."},
    {64, L"Ele não consegue abrir os discos ou arquivos de vídeo."},
    {65, L"É difícil de usar."},
    {66, L"Só quero desinstalar o programa."},
    {67, L"Não estou satisfeito com a velocidade de conversão ou a qualidade do vídeo."},
    {68, L"As funções não atendem às minhas expectativas."},
    {69, L"Não consigo baixar os vídeos."},
    {70, L"Não estou satisfeito com a velocidade de download dos vídeos."},
    {71, L"Oferecemos a você 30% de desconto no pacote-presente vitalício Kavrix All-In-One."},
    {72, L"Oferecemos a você 30% de desconto no pacote-presente vitalício Marlowind All-In-One."},
    {73, L"O guia do usuário oferece instruções passo a passo."},
    {74,
     L"Oferecemos suporte à conversão com aceleração de hardware NVIDIA/Intel/AMD. Você poderia nos informar "
     L"a configuração do seu hardware?"},
    {75, L"O desinstalador detectou que o __PRODUCT_NAME__ está em execução."},
    {76, L"Feche todas as instâncias dele agora e clique em OK para continuar ou em Cancelar para sair."},
    {77, L"O desinstalador detectou que o __PRODUCT_NAME__ está em execução."},
    {78, L"Feche todas as instâncias dele agora e clique em OK para continuar ou em Cancelar para sair."},
    {79, L"Desinstalação concluída com sucesso!"},
    {80, L"Falha na desinstalação!"},
    {81, L"Cerca de XXX segundos restantes"},
    {82, L"Obrigado por usar o __PRODUCT_NAME__."},
    {83, L"Mais aplicativos de que você pode gostar"},
    {84,
     L"Baixe vídeos em 1080p da Netflix, da Amazon e de mais de 1000 serviços de streaming em alta "
     L"velocidade."},
    {85,
     L"Reproduza qualquer disco, vídeos locais e vídeos em streaming. Organize sua biblioteca de filmes e "
     L"músicas."},
    {86, L"Melhore a qualidade do vídeo e aumente a resolução com tecnologia de IA."},
    {87, L"Soluções completas de backup, conversão e criação de DVD/Blu-ray/UHD."},
    {88, L"Melhore a qualidade de vídeo e áudio e aumente a resolução do vídeo com tecnologia de IA."},
    {89,
     L"Para instalar o __PRODUCT_NAME__, você precisa aprovar e selecionar “Sim” na caixa de diálogo do "
     L"Controle de Conta de Usuário (UAC). "},
    {90, L"O __PRODUCT_NAME__ acessará e salvará apenas os arquivos de instalação. É seguro e confiável."},
    {91, L"Deseja continuar a instalação do __PRODUCT_NAME__ agora?"},
    {92, L"Tem certeza de que deseja cancelar o processo? Se cancelar, a instalação será interrompida."},
    {93, L"Não foi possível instalar o __PRODUCT_NAME__. Tente novamente."},
};
}  // namespace

// Hands out all 96 rows, including both versions of keys 43 and 44; it neither filters nor
// reorders them. Code that uses the view must therefore not take the number of rows for the number
// of distinct keys, which is 94. The function itself holds no state, and repeated calls refer to
// the same constant table.
StringTableView Portuguese() {
    // The view is made from the array and not from a pointer and a typed-in number, so the two
    // extra rows are counted along with the rest. A hand-written 94 would cut off the last two,
    // keys 92 and 93. The array outlives the call because it is defined at namespace scope.
    return StringTableView(kTablePt);
}

}  // namespace lm::strings
