#!/usr/bin/python3
"""Writes ZENTARIKO.PDF, the help document that both ZENTARIKO plan dialogs
open with AYUDA: one page for the regular plan and one for the irregular
plan. Plain PDF 1.4 with the standard Helvetica fonts, text in WinAnsi.
Run: /usr/bin/python3 ayuda_zentariko.py"""
import os

from pdf_ayuda import escribir_pdf

TITULO_REGULAR = "BREXO S.A. - DIBUJO DE PLANTAS ZENTARIKO (PLANTA REGULAR)"
REGULAR = [
    "",
    "1. En el menú de inicio pulse PLANTA REGULAR bajo DIBUJO PLANTAS ZENTARIKO.",
    "2. Escriba los datos comunes del edificio: altura del pórtico (mm), número de",
    "   pórticos intermedios, altura del texto, número de naves (1 a 10) y",
    "   pendiente del pórtico (%). Marque \"Altura Pórtico Libre interior\" si la",
    "   altura escrita es la altura libre bajo la cartela, y \"Pilares exteriores",
    "   rectos\" si los pilares de fachada lateral no deben ser de canto variable.",
    "3. Pulse CONTINUAR. Para cada nave escriba la luz, el puente grúa, los pilares",
    "   intermedios de fachada, la longitud y el desplazamiento desde el origen.",
    "4. Revise las distancias entre pilares de cada fachada. Los botones AÑADIR y",
    "   QUITAR cambian el número de huecos (de 1 a 50 por fachada). La suma de los",
    "   huecos debe ser igual a la luz; si no lo es, el programa ofrece ajustar el",
    "   último hueco.",
    "5. Revise las distancias entre pórticos; su suma debe ser la longitud mayor",
    "   del edificio.",
    "6. El programa dibuja la planta y la sección de cada pórtico en el dibujo",
    "   abierto y vuelve a mostrar el diálogo minimizado.",
    "",
    "Todas las longitudes se escriben en milímetros; como separador decimal",
    "sirven la coma y el punto.",
]

TITULO_IRREGULAR = "BREXO S.A. - DIBUJO DE PLANTAS ZENTARIKO (PLANTA IRREGULAR)"
IRREGULAR = [
    "",
    "La planta irregular se dibuja dentro del contorno de la parcela, que debe estar",
    "dibujado en el dibujo abierto como una polilínea (polilínea ligera o polilínea",
    "2D; puede tener lados en arco). Abra antes el dibujo que la contiene desde el",
    "menú Archivo de la ventana de dibujo, por ejemplo un plano topográfico.",
    "En la carpeta del programa hay dos contornos de ejemplo: parcela_en_L.dxf",
    "(parcela en L) y parcela_inclinada_arco.dxf (un lado inclinado y uno en arco).",
    "",
    "1. En el menú de inicio pulse PLANTA IRREGULAR bajo DIBUJO PLANTAS ZENTARIKO.",
    "2. Escriba la altura del pórtico, el número de pórticos intermedios (0 a 49),",
    "   la altura del texto, el número de naves (1 a 10) y la pendiente (%), y",
    "   marque las casillas como en la planta regular.",
    "3. Pulse CONTINUAR. El diálogo se oculta y la ventana de dibujo pide",
    "   \"Seleccionar una polilinea\": pulse sobre una línea del contorno. Con Esc",
    "   se cancela la selección y vuelve el diálogo con lo escrito. Si lo designado",
    "   no es una polilínea, el programa lo avisa y vuelve el diálogo.",
    "   La polilínea designada queda cerrada en el dibujo.",
    "4. El programa indica la suma que deben tener las luces: el ancho del contorno",
    "   en Y. Escriba la luz y el puente grúa de cada nave; la última nave toma lo",
    "   que falta del ancho y no se puede cambiar. Cada luz debe dejar al menos",
    "   1 mm para cada nave que queda.",
    "5. Revise las distancias entre pórticos a lo largo de X; su suma debe ser el",
    "   largo del contorno en X. Si no lo es, el programa ofrece ajustar el último.",
    "6. Las naves ocupan bandas a lo largo de X desde el lado inferior del contorno.",
    "   Los ejes, pórticos y correas se recortan por el contorno; se ponen pilares",
    "   en los vértices y a lo largo de los lados, y se acotan todos los lados.",
    "   El diálogo vuelve minimizado.",
    "",
    "Si cierra un diálogo de naves o de pórticos, la operación se cancela y vuelve",
    "el menú de inicio sin dibujar nada.",
]



def escribir(ruta):
    escribir_pdf(ruta, [(TITULO_REGULAR, REGULAR), (TITULO_IRREGULAR, IRREGULAR)], "Ayuda ZENTARIKO")


escribir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "ZENTARIKO.PDF"))
