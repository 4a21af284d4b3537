// French. Formal address ("vous"); buttons are infinitives; a no-break space
// (U+00A0) before ? ! : and % and inside « »; "programme d'installation" for
// installer, "Bureau" and "menu Démarrer" as the system names them. Keys
// 2+3 and 7+8 sit side by side and read as one phrase, hence the lower-case
// "le ..." and "au ..." of keys 3 and 8.
#include "BuildSettings.h"
#include "localisation/strings/StringTables.h"

namespace lm::strings {

namespace {
constexpr StringEntry kTableFr[] = {
    {0, "Installer"},
    {1, "Personnaliser"},
    {2, "Accepter"},
    {3, "le contrat de licence utilisateur"},
    {4, "Créer un raccourci sur le Bureau"},
    {5, "Créer un raccourci dans le menu Démarrer"},
    {6, "Lancer au démarrage du système"},
    {7, "Participer"},
    {8, "au programme d'amélioration de l'expérience utilisateur"},
    {9, "Lancer __PRODUCT_NAME__"},
    {10, "Voulez-vous vraiment quitter l'installation de __PRODUCT_NAME__\u00A0?"},
    {11, "OK"},
    {12, "Annuler"},
    {13,
     "Impossible de poursuivre l'installation, car Pelvora est déjà en cours d'exécution. Fermez-le puis "
     "réessayez, ou forcez sa fermeture."},
    {14, "Réessayer"},
    {15, "Forcer la fermeture"},
    {16, "Créer une icône de lancement rapide"},
    {17, "Sélectionnez un dossier dans la liste ci-dessous, puis cliquez sur OK."},
    {18, "Nouveautés"},
    {19, "Oui"},
    {20, "Non"},
    {21, "Installation en cours..."},
    {22, "Abandonner"},
    {23, "Voulez-vous vraiment procéder à la désinstallation\u00A0?"},
    {24, "Désinstaller"},
    {25, "Conserver mes paramètres personnels."},
    {26, "Désinstallation en cours..."},
    {27, "Désinstallation terminée\u00A0! Merci de votre soutien\u00A0!"},
    {28, "Terminer"},
    {29, "Supprimer la configuration"},
    {30, "Voulez-vous vraiment supprimer __PRODUCT_NAME__\u00A0?"},
    {31, "Windows XP n'est plus pris en charge."},
    {32, "Windows Vista n'est plus pris en charge."},
    {33, "__PRODUCT_NAME__ ne prend pas en charge votre système d'exploitation actuel."},
    {34, "Le chemin d'installation n'est pas valide."},
    {35, "L'espace libre sur le lecteur sélectionné est insuffisant."},
    {36,
     "Oups\u00A0! Cette version de __PRODUCT_NAME__ ne fonctionne que sur un système d'exploitation "
     "64\u00A0bits. Veuillez télécharger et installer la version 32\u00A0bits."},
    {37, "__PRODUCT_NAME__ ne fonctionne actuellement que sous Windows 64\u00A0bits."},
    {38, "Désinstaller"},
    {39, "Désinstaller l'application"},
    {40, "Application"},
    {41, "En ligne"},
    {42, "Page d'accueil"},
    {43,
     "Vous devez redémarrer votre ordinateur pour installer la nouvelle version. Voulez-vous vraiment "
     "continuer\u00A0?"},
    {44, "Redémarrer maintenant"},
    {45,
     "Échec du téléchargement. Veuillez réessayer ou télécharger le programme d'installation hors ligne "
     "sur " LUMETRA_VENDOR_HOST "."},
    {46,
     "Ce programme d'installation en ligne est obsolète. Veuillez télécharger la dernière version "
     "sur " LUMETRA_VENDOR_HOST "."},
    {47, "Téléchargement en cours..."},
    {48, "Vérification des données, veuillez patienter..."},
    {49, "Collecte des informations de téléchargement..."},
    {50, "__PRODUCT_NAME__ en ligne"},
    {51, "Désinstaller __PRODUCT_NAME__"},
    {52, "Lancer"},
    {53, "L'installation démarrera automatiquement dans XXX secondes."},
    {54, "Téléchargement du fichier d'installation..."},
    {55, "Lancer __PRODUCT_NAME__ à la fin de l'installation"},
    {56, "officielle"},
    {57, "Acheter maintenant"},
    {58, "Continuer"},
    {59, "Supprimer"},
    {60, "Plus d'infos..."},
    {61, "Pourriez-vous nous dire pourquoi vous souhaitez le désinstaller\u00A0?"},
    {62, "Autre"},
    {63, "Le prix n'est pas adapté."},
    {64, "Il ne parvient pas à ouvrir les disques ou les fichiers vidéo."},
    {65, "Il est difficile à utiliser."},
    {66, "Je veux simplement désinstaller le programme."},
    {67, "Je ne suis pas satisfait de la vitesse de conversion ou de la qualité vidéo."},
    {68, "Ses fonctions ne correspondent pas à mes attentes."},
    {69, "Je ne parviens pas à télécharger les vidéos."},
    {70, "Je ne suis pas satisfait de la vitesse de téléchargement des vidéos."},
    {71, "Profitez de 30\u00A0% de réduction sur le pack cadeau à vie Kavrix All-In-One."},
    {72, "Profitez de 30\u00A0% de réduction sur le pack cadeau à vie Marlowind All-In-One."},
    {73, "Le guide de l'utilisateur vous accompagne pas à pas."},
    {74,
     "Nous prenons en charge la conversion avec accélération matérielle NVIDIA/Intel/AMD. Pourriez-vous "
     "nous "
     "indiquer votre configuration matérielle\u00A0?"},
    {75, "Le programme de désinstallation a détecté que __PRODUCT_NAME__ est en cours d'exécution."},
    {76,
     "Fermez maintenant toutes ses instances, puis cliquez sur OK pour continuer ou sur Annuler pour "
     "quitter."},
    {77, "Le programme de désinstallation a détecté que __PRODUCT_NAME__ est en cours d'exécution."},
    {78,
     "Fermez maintenant toutes ses instances, puis cliquez sur OK pour continuer ou sur Annuler pour "
     "quitter."},
    {79, "Désinstallation réussie\u00A0!"},
    {80, "Échec de la désinstallation\u00A0!"},
    {81, "Environ XXX secondes restantes"},
    {82, "Merci d'utiliser __PRODUCT_NAME__."},
    {83, "Autres applications susceptibles de vous plaire"},
    {84,
     "Téléchargez à grande vitesse des vidéos 1080p depuis Netflix, Amazon et plus de 1000 services de "
     "streaming."},
    {85,
     "Lisez n'importe quel disque, vos vidéos locales et vos vidéos en streaming. Organisez votre "
     "vidéothèque "
     "et votre musicothèque."},
    {86, "Améliorez la qualité vidéo et augmentez la résolution grâce à l'IA."},
    {87, "Solutions complètes de sauvegarde, de conversion et de création de DVD/Blu-ray/UHD."},
    {88, "Améliorez la qualité vidéo et audio et augmentez la résolution vidéo grâce à l'IA."},
    {89,
     "Pour installer __PRODUCT_NAME__, vous devez donner votre accord en sélectionnant «\u00A0Oui\u00A0» "
     "dans "
     "la boîte de dialogue Contrôle de compte d'utilisateur (UAC). "},
    {90,
     "__PRODUCT_NAME__ n'accède qu'aux fichiers d'installation et n'enregistre rien d'autre. L'opération "
     "est "
     "entièrement sûre."},
    {91, "Voulez-vous poursuivre l'installation de __PRODUCT_NAME__ maintenant\u00A0?"},
    {92, "Voulez-vous vraiment annuler l'opération\u00A0? Dans ce cas, l'installation sera interrompue."},
    {93, "__PRODUCT_NAME__ n'a pas pu être installé. Veuillez réessayer."},
};
}  // namespace

StringTableView French() {
    return StringTableView(kTableFr);
}

}  // namespace lm::strings
