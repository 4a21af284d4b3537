// Spanish (Spain; also chosen for Catalan systems). Formal address
// ("usted"); "Aceptar" is the OK button, as on Spanish Windows; "instalador"
// for installer; «» quotes and "30 %" with a no-break space. Keys 2+3 and
// 7+8 sit side by side and read as one phrase; the check-box texts are only
// M0/M2 − 25 pixels wide, so the article starts the link text ("Acepto" +
// "el Contrato...", "Unirse" + "al Programa...").
#include "BuildSettings.h"
#include "localisation/strings/StringTables.h"

namespace lm::strings {

namespace {
// Supplies the Spanish texts for installing and uninstalling, from buttons and check boxes to
// error messages and the uninstall survey, as constant data behind one accessor. The accessor
// makes a view over the table, and no text is put together at run time here. Some texts depend on
// others: keys 17, 76 and 78 tell the user what to click by caption, "Aceptar" being key 11 and
// "Cancelar" key 12, so renaming a button means changing those sentences too. The "Sí" in key 89
// is different: it names a button of the Windows UAC dialog and has to match Windows, whatever key
// 19 says.
constexpr StringEntry kTableEs[] = {
    {0, "Instalar"},
    {1, "Personalizar"},
    {2, "Acepto"},
    {3, "el Contrato de licencia de usuario"},
    {4, "Crear un acceso directo en el escritorio"},
    {5, "Crear un acceso directo en el menú Inicio"},
    {6, "Ejecutar al iniciar el sistema"},
    {7, "Unirse"},
    {8, "al Programa de mejora de la experiencia del usuario"},
    {9, "Iniciar __PRODUCT_NAME__"},
    {10, "¿Seguro que desea salir de la instalación de __PRODUCT_NAME__?"},
    {11, "Aceptar"},
    {12, "Cancelar"},
    {13,
     "No se puede continuar con la instalación porque Pelvora ya se está ejecutando. Ciérrelo para volver a "
     "intentarlo o fuerce su cierre."},
    {14, "Reintentar"},
    {15, "Forzar cierre"},
    {16, "Crear un icono de Inicio rápido"},
    {17, "Seleccione una carpeta de la lista siguiente y, a continuación, haga clic en Aceptar."},
    {18, "Novedades"},
    {19, "Sí"},
    {20, "No"},
    {21, "Instalando..."},
    {22, "Anular"},
    {23, "¿Seguro que desea desinstalar?"},
    {24, "Desinstalar"},
    {25, "Conservar mi configuración personal."},
    {26, "Desinstalando..."},
    {27, "¡Desinstalación completada! ¡Gracias por su apoyo!"},
    {28, "Finalizar"},
    {29, "Eliminar la configuración"},
    {30, "¿Seguro que desea eliminar __PRODUCT_NAME__?"},
    {31, "Windows XP ya no es compatible."},
    {32, "Windows Vista ya no es compatible."},
    {33, "__PRODUCT_NAME__ no es compatible con su sistema operativo actual."},
    {34, "La ruta de instalación no es válida."},
    {35, "No hay suficiente espacio libre en la unidad seleccionada."},
    {36,
     "¡Vaya! Esta versión de __PRODUCT_NAME__ solo funciona en sistemas operativos de 64 bits. Descargue e "
     "instale la versión de 32 bits."},
    {37, "Actualmente, __PRODUCT_NAME__ solo funciona en Windows de 64 bits."},
    {38, "Desinstalar"},
    {39, "Desinstalar aplicación"},
    {40, "Aplicación"},
    {41, "En línea"},
    {42, "Página principal"},
    {43, "Debe reiniciar el equipo para instalar la nueva versión. ¿Seguro que desea continuar?"},
    {44, "Reiniciar ahora"},
    {45,
     "Error en la descarga. Vuelva a intentarlo o descargue el instalador sin conexión "
     "desde " LUMETRA_VENDOR_HOST "."},
    {46,
     "El instalador en línea está obsoleto. Descargue la versión más reciente "
     "desde " LUMETRA_VENDOR_HOST "."},
    {47, "Descargando..."},
    {48, "Comprobando datos, espere..."},
    {49, "Recopilando información de descarga..."},
    {50, "__PRODUCT_NAME__ en línea"},
    {51, "Desinstalar __PRODUCT_NAME__"},
    {52, "Ejecutar"},
    {53, "La instalación comenzará automáticamente en XXX segundos."},
    {54, "Descargando el archivo de instalación..."},
    {55, "Iniciar __PRODUCT_NAME__ al finalizar la instalación"},
    {56, "oficial"},
    {57, "Comprar ahora"},
    {58, "Continuar"},
    {59, "Eliminar"},
    {60, "Más información..."},
    {61, "¿Podría indicarnos por qué desea desinstalarlo?"},
    {62, "Otro"},
    {63, "El precio no es adecuado."},
    {64, "No puede abrir los discos o archivos de vídeo."},
    {65, "Es difícil de usar."},
    {66, "Solo quiero desinstalar el programa."},
    {67, "No estoy satisfecho con la velocidad de conversión o la calidad de vídeo."},
    {68, "Sus funciones no son lo que esperaba."},
    {69, "No puedo descargar los vídeos."},
    {70, "No estoy satisfecho con la velocidad de descarga de vídeos."},
    {71, "Le ofrecemos un 30\u00A0% de descuento en el paquete regalo vitalicio Kavrix All-In-One."},
    {72, "Le ofrecemos un 30\u00A0% de descuento en el paquete regalo vitalicio Marlowind All-In-One."},
    {73, "La guía del usuario le ofrece instrucciones paso a paso."},
    {74,
     "Admitimos la conversión con aceleración por hardware de NVIDIA/Intel/AMD. ¿Podría indicarnos la "
     "configuración de su hardware?"},
    {75, "El desinstalador ha detectado que __PRODUCT_NAME__ se está ejecutando."},
    {76,
     "Cierre ahora todas sus instancias y, a continuación, haga clic en Aceptar para continuar o en "
     "Cancelar "
     "para salir."},
    {77, "El desinstalador ha detectado que __PRODUCT_NAME__ se está ejecutando."},
    {78,
     "Cierre ahora todas sus instancias y, a continuación, haga clic en Aceptar para continuar o en "
     "Cancelar "
     "para salir."},
    {79, "¡Desinstalación completada correctamente!"},
    {80, "¡Error en la desinstalación!"},
    {81, "Quedan unos XXX segundos"},
    {82, "Gracias por usar __PRODUCT_NAME__."},
    {83, "Más aplicaciones que podrían gustarle"},
    {84,
     "Descargue a alta velocidad vídeos en 1080p de Netflix, Amazon y más de 1000 servicios de streaming."},
    {85,
     "Reproduzca cualquier disco, vídeos locales y vídeos en streaming. Organice su biblioteca de películas "
     "y "
     "música."},
    {86, "Mejore la calidad de vídeo y aumente la resolución con tecnología de IA."},
    {87, "Soluciones completas para copia de seguridad, conversión y autoría de DVD/Blu-ray/UHD."},
    {88, "Mejore la calidad de vídeo y audio y aumente la resolución de vídeo con tecnología de IA."},
    {89,
     "Para instalar __PRODUCT_NAME__, debe aprobar la solicitud y seleccionar «Sí» en el cuadro de diálogo "
     "Control de cuentas de usuario (UAC). "},
    {90,
     "__PRODUCT_NAME__ solo accederá a los archivos de instalación y solo guardará estos archivos; es un "
     "proceso seguro y fiable."},
    {91, "¿Desea continuar ahora con la instalación de __PRODUCT_NAME__?"},
    {92, "¿Seguro que desea cancelar el proceso? Si lo hace, se detendrá la instalación."},
    {93, "No se pudo instalar __PRODUCT_NAME__. Inténtelo de nuevo."},
};
}  // namespace

// The function takes no argument and its table never changes, so each call describes the same 94
// entries. Some texts are equal and still have their own keys: 75 matches 77, 76 matches 78, and
// 24 and 38 both read "Desinstalar". Keys 12 and 22, in contrast, differ as "Cancelar" and
// "Anular". Edit equal texts together if they are to stay equal, but do not merge them: dropping
// an entry leaves its number without a text and moves the later ones, so that without key 77, key
// 78 would sit at index 77.
StringTableView Spanish() {
    // The texts are string literals with static storage, so nothing in the table has to be freed.
    // Accented letters and the opening ¿ and ¡ stand in the source as they are, so the file must
    // be saved in the encoding the compiler reads it in. In UTF-8 "Sí" is two characters but three
    // bytes, so a byte count gives neither the number of characters nor the width. Key 36 breaks
    // after "Descargue e ": Spanish turns "y" into "e" before an i sound, so putting another verb
    // in place of "instale" can bring the "y" back.
    return StringTableView(kTableEs);
}

}  // namespace lm::strings
