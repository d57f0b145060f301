<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>Barcode</name>
    <message>
        <source>Barcode Library Error</source>
        <translation>Erreur de la bibliothèque de codes-barres</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 a échoué</translation>
    </message>
</context>
<context>
    <name>BarcodeItem</name>
    <message>
        <source>Barcode</source>
        <translation>Code-barres</translation>
    </message>
    <message>
        <source>Mismatch between required text length (%1) and actual text length (%2)</source>
        <translation>La longueur du texte (%2) ne correspond pas à celle requise (%1)</translation>
    </message>
    <message>
        <source>Requested size %1x%2 is too large.</source>
        <translation>La taille demandée %1x%2 est trop grande.</translation>
    </message>
    <message>
        <source>No memory for a picture of %1 x %2 dots</source>
        <translation>Pas de mémoire pour une image de %1 x %2 points</translation>
    </message>
    <message>
        <source>2D barcode &quot;%1&quot;</source>
        <translation>Code-barres 2D &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Linear barcode &quot;%1&quot;</source>
        <translation>Code-barres linéaire &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>CanvasItem</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Invalid canvas file version (%1 != %2)</source>
        <translation>Version de fichier d&apos;étiquette non valide (%1 != %2)</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Invalid canvas file version (%1 != %2)</source>
        <translation>Version de fichier d&apos;étiquette non valide (%1 != %2)</translation>
    </message>
</context>
<context>
    <name>CsvTreeModel</name>
    <message>
        <source>Continuous</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Shrink Tubing</source>
        <translation>Gaine thermorétractable</translation>
    </message>
    <message>
        <source>Die Cut</source>
        <translation>Prédécoupée</translation>
    </message>
    <message>
        <source>BlackMark Sensed</source>
        <translation>Avec marque noire</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisée</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>SKU</source>
        <translation>Référence</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>%1&quot; Continuous</source>
        <translation>%1&quot; continue</translation>
    </message>
    <message>
        <source>Blackmark Sensed</source>
        <translation>Avec marque noire</translation>
    </message>
</context>
<context>
    <name>DimMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Position et taille</translation>
    </message>
    <message>
        <source>Degrees:</source>
        <translation>Degrés :</translation>
    </message>
    <message>
        <source>Item Rotation in Degrees</source>
        <translation>Rotation de l&apos;élément en degrés</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>Degrés</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X :</translation>
    </message>
    <message>
        <source>Item Horizontal Position</source>
        <translation>Position horizontale de l&apos;élément</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y :</translation>
    </message>
    <message>
        <source>Item Vertical Position</source>
        <translation>Position verticale de l&apos;élément</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur :</translation>
    </message>
    <message>
        <source>Item Width</source>
        <translation>Largeur de l&apos;élément</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Hauteur :</translation>
    </message>
    <message>
        <source>Item Height</source>
        <translation>Hauteur de l&apos;élément</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Set Item Width Equal to Label Width</source>
        <translation>Largeur de l&apos;élément égale à celle de l&apos;étiquette</translation>
    </message>
    <message>
        <source>FitWidth</source>
        <translation>Ajuster la largeur</translation>
    </message>
    <message>
        <source>Fit
Width</source>
        <translation>Ajuster
largeur</translation>
    </message>
    <message>
        <source>Set Item Height Equal to Label Height</source>
        <translation>Hauteur de l&apos;élément égale à celle de l&apos;étiquette</translation>
    </message>
    <message>
        <source>FitHeight</source>
        <translation>Ajuster la hauteur</translation>
    </message>
    <message>
        <source>Fit
Height</source>
        <translation>Ajuster
hauteur</translation>
    </message>
    <message>
        <source>Lock Item Position</source>
        <translation>Verrouiller la position de l&apos;élément</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>Move Item to Front</source>
        <translation>Mettre l&apos;élément au premier plan</translation>
    </message>
    <message>
        <source>ZUp</source>
        <translation>Premier plan</translation>
    </message>
    <message>
        <source>Move Item to Back</source>
        <translation>Mettre l&apos;élément à l&apos;arrière-plan</translation>
    </message>
    <message>
        <source>ZDown</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>Close Dimensions Menu</source>
        <translation>Fermer le menu Position et taille</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>GeneralMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>New Label</source>
        <translation>Nouvelle étiquette</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Load Label from File</source>
        <translation>Charger une étiquette depuis un fichier</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Load Template from File</source>
        <translation>Charger un modèle depuis un fichier</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Modèles</translation>
    </message>
    <message>
        <source>Save Label to File</source>
        <translation>Enregistrer l&apos;étiquette dans un fichier</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Print Label</source>
        <translation>Imprimer l&apos;étiquette</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Label Setup</source>
        <translation>Configuration de l&apos;étiquette</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Configurer</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Undo Change</source>
        <translation>Annuler la modification</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Rotate Item(s)</source>
        <translation>Faire pivoter le(s) élément(s)</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Pivoter</translation>
    </message>
    <message>
        <source>Increase Item Size</source>
        <translation>Agrandir l&apos;élément</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Decrease Item Size</source>
        <translation>Réduire l&apos;élément</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Choose Increase/Decrease Button Axis</source>
        <translation>Choisir l&apos;axe d&apos;agrandissement/réduction</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>Axe</translation>
    </message>
    <message>
        <source>Center Horizontally</source>
        <translation>Centrer horizontalement</translation>
    </message>
    <message>
        <source>CenterH</source>
        <translation>Centrer horizontalement</translation>
    </message>
    <message>
        <source>Center Vertically</source>
        <translation>Centrer verticalement</translation>
    </message>
    <message>
        <source>CenterV</source>
        <translation>Centrer verticalement</translation>
    </message>
    <message>
        <source>Show Help</source>
        <translation>Afficher l&apos;aide</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire la fenêtre</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Show Introduction Video</source>
        <translation>Afficher la vidéo d&apos;introduction</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>User 
Guide</source>
        <translation>Guide de
l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Show Manual</source>
        <translation>Afficher le manuel</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Quick
Start</source>
        <translation>Démarrage
rapide</translation>
    </message>
    <message>
        <source>Show Quick Start Manual</source>
        <translation>Afficher le guide de démarrage rapide</translation>
    </message>
    <message>
        <source>QuickStart</source>
        <translation>Démarrage rapide</translation>
    </message>
    <message>
        <source>Preferred
Fonts</source>
        <translation>Polices
préférées</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Polices</translation>
    </message>
    <message>
        <source>Close Help Dialog</source>
        <translation>Fermer l&apos;aide</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Preferred Fonts</source>
        <translation>Polices préférées</translation>
    </message>
    <message>
        <source>&lt;table cellspacing=&quot;6&quot;&gt;&lt;tr&gt;&lt;td&gt;Sans Korvel&lt;/td&gt;&lt;td&gt;(Arial TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Mono Korvel&lt;/td&gt;&lt;td&gt;(Courier New TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Serif Korvel&lt;/td&gt;&lt;td&gt;(Times New Roman TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Kalimati&lt;/td&gt;&lt;td&gt;(Tahoma TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;DejaVu&lt;/td&gt;&lt;td&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;table cellspacing=&quot;6&quot;&gt;&lt;tr&gt;&lt;td&gt;Sans Korvel&lt;/td&gt;&lt;td&gt;(Arial TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Mono Korvel&lt;/td&gt;&lt;td&gt;(Courier New TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Serif Korvel&lt;/td&gt;&lt;td&gt;(Times New Roman TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Kalimati&lt;/td&gt;&lt;td&gt;(Tahoma TM)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;DejaVu&lt;/td&gt;&lt;td&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
</context>
<context>
    <name>IniSettings</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is damaged or too large to be read: the program works with its own settings and leaves the file as it is.</source>
        <translation>Le fichier de paramètres &quot;%1&quot; est endommagé ou trop grand pour être lu : le programme travaille avec ses propres paramètres et laisse le fichier tel quel.</translation>
    </message>
</context>
<context>
    <name>LinearMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Linear Barcode</source>
        <translation>Code-barres</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Données :</translation>
    </message>
    <message>
        <source>Barcode Text</source>
        <translation>Texte du code</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Select Barcode Type</source>
        <translation>Choisir le type de code</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Enable Check Digit</source>
        <translation>Utiliser le chiffre de contrôle</translation>
    </message>
    <message>
        <source>CheckDigit</source>
        <translation>Chiffre de contrôle</translation>
    </message>
    <message>
        <source>Enable Human-Readable Text in Barcode</source>
        <translation>Afficher le texte lisible</translation>
    </message>
    <message>
        <source>ShowText</source>
        <translation>Texte lisible</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Bold Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Texte en gras&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Bold Text</source>
        <translation>Texte en gras</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Left&lt;/p&gt;&lt;p&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Aligner le texte&lt;/p&gt;&lt;p&gt;à gauche&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Left Align Text</source>
        <translation>Aligner le texte à gauche</translation>
    </message>
    <message>
        <source>AlignLeft</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Center&lt;/p&gt;&lt;p&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Centrer&lt;/p&gt;&lt;p&gt;le texte&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Center Align Text</source>
        <translation>Centrer le texte</translation>
    </message>
    <message>
        <source>AlignCenter</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Right&lt;/p&gt;&lt;p&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Aligner le texte&lt;/p&gt;&lt;p&gt;à droite&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Right Align Text</source>
        <translation>Aligner le texte à droite</translation>
    </message>
    <message>
        <source>AlignRight</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>Put Human-Readable Text Above Barcode</source>
        <translation>Texte lisible au-dessus du code</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Au-dessus</translation>
    </message>
    <message>
        <source>Ratio:</source>
        <translation>Rapport :</translation>
    </message>
    <message>
        <source>Select Margin Between Barcode and Text</source>
        <translation>Choisir la marge entre le code et le texte</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Police :</translation>
    </message>
    <message>
        <source>Select Human-Readable Text Font Family</source>
        <translation>Choisir la police du texte lisible</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Select Human-Readable Text Font Size</source>
        <translation>Choisir la taille du texte lisible</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Data Source</source>
        <translation>Source de données</translation>
    </message>
    <message>
        <source>Select Data Source</source>
        <translation>Choisir la source de données</translation>
    </message>
    <message>
        <source>DataSource</source>
        <translation>Source de données</translation>
    </message>
    <message>
        <source>Lock Barcode Position</source>
        <translation>Verrouiller la position du code</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>Add New Barcode</source>
        <translation>Ajouter un code</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Close Barcode Menu</source>
        <translation>Fermer le menu Code</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Code128</source>
        <translation>Code128</translation>
    </message>
    <message>
        <source>Code128 A</source>
        <translation>Code128 A</translation>
    </message>
    <message>
        <source>Code128 B</source>
        <translation>Code128 B</translation>
    </message>
    <message>
        <source>Code128 C</source>
        <translation>Code128 C</translation>
    </message>
    <message>
        <source>Code39</source>
        <translation>Code39</translation>
    </message>
    <message>
        <source>Code2of5</source>
        <translation>Code2of5</translation>
    </message>
    <message>
        <source>Codabar</source>
        <translation>Codabar</translation>
    </message>
    <message>
        <source>UPC-A</source>
        <translation>UPC-A</translation>
    </message>
    <message>
        <source>UPC-A2</source>
        <translation>UPC-A2</translation>
    </message>
    <message>
        <source>UPC-A5</source>
        <translation>UPC-A5</translation>
    </message>
    <message>
        <source>UPC-E</source>
        <translation>UPC-E</translation>
    </message>
    <message>
        <source>UPC-E2</source>
        <translation>UPC-E2</translation>
    </message>
    <message>
        <source>UPC-E5</source>
        <translation>UPC-E5</translation>
    </message>
    <message>
        <source>EAN8</source>
        <translation>EAN8</translation>
    </message>
    <message>
        <source>EAN8-2</source>
        <translation>EAN8-2</translation>
    </message>
    <message>
        <source>EAN8-5</source>
        <translation>EAN8-5</translation>
    </message>
    <message>
        <source>EAN13</source>
        <translation>EAN13</translation>
    </message>
    <message>
        <source>EAN13-2</source>
        <translation>EAN13-2</translation>
    </message>
    <message>
        <source>EAN13-5</source>
        <translation>EAN13-5</translation>
    </message>
    <message>
        <source>EAN128</source>
        <translation>EAN128</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Put Human-Readable Text Below Barcode</source>
        <translation>Texte lisible sous le code</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Could not save &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;enregistrer &quot;%1&quot; : %2</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;: the file is damaged or incomplete.</source>
        <translation>Impossible d&apos;ouvrir &quot;%1&quot; : le fichier est endommagé ou incomplet.</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;: the pictures of its items would take more than the %2 MB a label&apos;s pictures may take.</source>
        <translation>Impossible d&apos;ouvrir &quot;%1&quot; : les images de ses éléments occuperaient plus que les %2 Mo permis aux images d&apos;une étiquette.</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Kelvane help&lt;/b&gt;&lt;/p&gt;&lt;p&gt;The user manual and the quick-start guide are on the installation medium and on the support page: &lt;a href=&quot;https://support.example.com/kelvane&quot;&gt;support.example.com/kelvane&lt;/a&gt;.&lt;/p&gt;&lt;p&gt;Support by telephone: +1 555 0100&lt;br&gt;Support by e-mail: &lt;a href=&quot;mailto:support@example.com&quot;&gt;support@example.com&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Aide de Kelvane&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Le manuel d&apos;utilisation et le guide de démarrage rapide se trouvent sur le support d&apos;installation et sur la page d&apos;assistance : &lt;a href=&quot;https://support.example.com/kelvane&quot;&gt;support.example.com/kelvane&lt;/a&gt;.&lt;/p&gt;&lt;p&gt;Assistance par téléphone : +1 555 0100&lt;br&gt;Assistance par e-mail : &lt;a href=&quot;mailto:support@example.com&quot;&gt;support@example.com&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Paper Out</source>
        <translation>Plus de papier</translation>
    </message>
    <message>
        <source>Paper Jam or Missing Gap</source>
        <translation>Bourrage ou espace manquant</translation>
    </message>
    <message>
        <source>Ribbon out</source>
        <translation>Plus de ruban</translation>
    </message>
    <message>
        <source>Print head is up</source>
        <translation>La tête d&apos;impression est levée</translation>
    </message>
    <message>
        <source>Rewinder full</source>
        <translation>Enrouleur plein</translation>
    </message>
    <message>
        <source>Memory full</source>
        <translation>Mémoire pleine</translation>
    </message>
    <message>
        <source>Filename can not be found</source>
        <translation>Nom de fichier introuvable</translation>
    </message>
    <message>
        <source>Filename Duplicate</source>
        <translation>Nom de fichier en double</translation>
    </message>
    <message>
        <source>Syntax Error</source>
        <translation>Erreur de syntaxe</translation>
    </message>
    <message>
        <source>Cutter Jam</source>
        <translation>Bourrage du massicot</translation>
    </message>
    <message>
        <source>CF Card not found</source>
        <translation>Carte CF introuvable</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>In Setting Mode</source>
        <translation>En mode réglage</translation>
    </message>
    <message>
        <source>In Keyboard Mode</source>
        <translation>En mode clavier</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Impression</translation>
    </message>
    <message>
        <source>Data in process</source>
        <translation>Données en cours de traitement</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Étiquette</translation>
    </message>
    <message>
        <source>Load Template</source>
        <translation>Charger un modèle</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Modifications non enregistrées</translation>
    </message>
    <message>
        <source>Save modified label?</source>
        <translation>Enregistrer l&apos;étiquette modifiée ?</translation>
    </message>
    <message>
        <source>Exiting</source>
        <translation>Fermeture</translation>
    </message>
    <message>
        <source>Would you like to exit now?</source>
        <translation>Voulez-vous quitter maintenant ?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Label contains unsaved changes. Would you like to save changes?</source>
        <translation>L&apos;étiquette contient des modifications non enregistrées. Voulez-vous les enregistrer ?</translation>
    </message>
    <message>
        <source>Exit without saving changes</source>
        <translation>Quitter sans enregistrer</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Overwrite existing file</source>
        <translation>Remplacer le fichier existant</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Graphics files</source>
        <translation>Fichiers d&apos;image</translation>
    </message>
    <message>
        <source>Open Graphics File</source>
        <translation>Ouvrir un fichier d&apos;image</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; not found.</source>
        <translation>Fichier &apos;%1&apos; introuvable.</translation>
    </message>
    <message>
        <source>Could not read file &quot;%1&quot; (%3).</source>
        <translation>Impossible de lire le fichier &quot;%1&quot; (%3).</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>No selected Barcode or Text item found</source>
        <translation>Aucun code-barres ni texte sélectionné</translation>
    </message>
    <message>
        <source>Printer Error</source>
        <translation>Erreur d&apos;imprimante</translation>
    </message>
    <message>
        <source>%1 device not found.

Please attach a Korvel printer
and ensure the power is on.</source>
        <translation>Périphérique %1 introuvable.

Veuillez brancher une imprimante Korvel
et vérifier qu&apos;elle est allumée.</translation>
    </message>
    <message>
        <source>Printer Warning</source>
        <translation>Avertissement d&apos;imprimante</translation>
    </message>
    <message>
        <source>Width %1&quot; too large for current default printer</source>
        <translation>Largeur de %1&quot; trop grande pour l&apos;imprimante par défaut</translation>
    </message>
    <message>
        <source>Printer Status</source>
        <translation>État de l&apos;imprimante</translation>
    </message>
    <message>
        <source>The current printer is offline, unable to retrieve supply</source>
        <translation>L&apos;imprimante est hors ligne, impossible de lire le consommable</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Notification</translation>
    </message>
    <message>
        <source>Supply Changed</source>
        <translation>Consommable changé</translation>
    </message>
    <message>
        <source>sequence number %1</source>
        <translation>numéro de séquence %1</translation>
    </message>
    <message>
        <source>merge row %1</source>
        <translation>ligne de fusion %1</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;: it has more than the %2 items a label may hold.</source>
        <translation>Impossible d&apos;ouvrir &quot;%1&quot; : il contient plus que les %2 éléments qu&apos;une étiquette peut contenir.</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;: one of its texts would be longer than the %2 characters a text, or a barcode&apos;s data, may hold.</source>
        <translation>Impossible d&apos;ouvrir &quot;%1&quot; : l&apos;un de ses textes dépasserait les %2 caractères que peut contenir un texte ou les données d&apos;un code-barres.</translation>
    </message>
    <message>
        <source>The new barcode cannot be drawn, and is not added: %1</source>
        <translation>Le nouveau code-barres ne peut pas être dessiné et n&apos;est pas ajouté : %1</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>The label is not printed: %1 cannot be drawn: %2</source>
        <translation>L&apos;étiquette n&apos;est pas imprimée : %1 ne peut pas être dessiné : %2</translation>
    </message>
</context>
<context>
    <name>MergeKeyList</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
</context>
<context>
    <name>MergeMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Merge Details</source>
        <translation>Détails de la fusion</translation>
    </message>
    <message>
        <source>Current Row:</source>
        <translation>Ligne actuelle :</translation>
    </message>
    <message>
        <source>Select Current Row</source>
        <translation>Choisir la ligne actuelle</translation>
    </message>
    <message>
        <source>CurrentRow</source>
        <translation>Ligne actuelle</translation>
    </message>
    <message>
        <source>Start Row:</source>
        <translation>Première ligne :</translation>
    </message>
    <message>
        <source>Select First Row</source>
        <translation>Choisir la première ligne</translation>
    </message>
    <message>
        <source>StartRow</source>
        <translation>Première ligne</translation>
    </message>
    <message>
        <source>End Row:  </source>
        <translation>Dernière ligne :</translation>
    </message>
    <message>
        <source>Select Last Row</source>
        <translation>Choisir la dernière ligne</translation>
    </message>
    <message>
        <source>EndRow</source>
        <translation>Dernière ligne</translation>
    </message>
    <message>
        <source>Select Table</source>
        <translation>Choisir la table</translation>
    </message>
    <message>
        <source>Select Database</source>
        <translation>Choisir la base de données</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Open
Table</source>
        <translation>Ouvrir
table</translation>
    </message>
    <message>
        <source>Connect to Database</source>
        <translation>Se connecter à la base de données</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Show
Table</source>
        <translation>Voir
table</translation>
    </message>
    <message>
        <source>View Database Table</source>
        <translation>Voir la table de la base de données</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Set
Data</source>
        <translation>Appl.
données</translation>
    </message>
    <message>
        <source>Apply Selected Data Source</source>
        <translation>Appliquer la source de données choisie</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Data Source</source>
        <translation>Source de données</translation>
    </message>
    <message>
        <source>Select Data Source</source>
        <translation>Choisir la source de données</translation>
    </message>
    <message>
        <source>DataSource</source>
        <translation>Source de données</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Préc.</translation>
    </message>
    <message>
        <source>Preview Previous Row</source>
        <translation>Aperçu de la ligne précédente</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suiv.</translation>
    </message>
    <message>
        <source>Preview Next Row</source>
        <translation>Aperçu de la ligne suivante</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Show Merge Help</source>
        <translation>Afficher l&apos;aide sur la fusion</translation>
    </message>
    <message>
        <source>Close Merge Menu</source>
        <translation>Fermer le menu Fusion</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>CSV with headers</source>
        <translation>CSV avec en-têtes</translation>
    </message>
    <message>
        <source>CSV without headers</source>
        <translation>CSV sans en-têtes</translation>
    </message>
    <message>
        <source>ODBC</source>
        <translation>ODBC</translation>
    </message>
    <message>
        <source>XLS with headers</source>
        <translation>XLS avec en-têtes</translation>
    </message>
    <message>
        <source>XLS without headers</source>
        <translation>XLS sans en-têtes</translation>
    </message>
    <message>
        <source>XLSX with headers</source>
        <translation>XLSX avec en-têtes</translation>
    </message>
    <message>
        <source>XLSX without headers</source>
        <translation>XLSX sans en-têtes</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>Opening &quot;%1&quot;...</source>
        <translation>Ouverture de &quot;%1&quot;...</translation>
    </message>
    <message>
        <source>Connecting to the ODBC database...</source>
        <translation>Connexion à la base de données ODBC...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Disconnect from Database</source>
        <translation>Se déconnecter de la base de données</translation>
    </message>
    <message>
        <source>Merge Menu</source>
        <translation>Menu Fusion</translation>
    </message>
    <message>
        <source>Open table %1?</source>
        <translation>Ouvrir la table %1 ?</translation>
    </message>
    <message>
        <source>Comma Separated Value</source>
        <translation>Valeurs séparées par des virgules</translation>
    </message>
    <message>
        <source>Excel Spreadsheet</source>
        <translation>Classeur Excel</translation>
    </message>
    <message>
        <source>Access Database</source>
        <translation>Base de données Access</translation>
    </message>
    <message>
        <source>Hide Database Table</source>
        <translation>Masquer la table de la base de données</translation>
    </message>
    <message>
        <source>Merge Help</source>
        <translation>Aide sur la fusion</translation>
    </message>
</context>
<context>
    <name>MsgDialog</name>
    <message>
        <source>Clear/Soft/Hard</source>
        <translation>Effacer/Réinit. logicielle/matérielle</translation>
    </message>
    <message>
        <source>Len/SI/Status Request</source>
        <translation>Demande longueur/SI/état</translation>
    </message>
    <message>
        <source>Pause/UnPause/Cancel</source>
        <translation>Pause/Reprise/Annulation</translation>
    </message>
    <message>
        <source>Sense</source>
        <translation>Capteur</translation>
    </message>
    <message>
        <source>Clear Error Req</source>
        <translation>Dem. effacer erreur</translation>
    </message>
    <message>
        <source>Soft Reset Req</source>
        <translation>Dem. réinit. logicielle</translation>
    </message>
    <message>
        <source>Hard Reset Req</source>
        <translation>Dem. réinit. matérielle</translation>
    </message>
    <message>
        <source>LEN Req</source>
        <translation>Dem. LEN</translation>
    </message>
    <message>
        <source>SI Req</source>
        <translation>Dem. SI</translation>
    </message>
    <message>
        <source>Status Req</source>
        <translation>Dem. état</translation>
    </message>
    <message>
        <source>Pause Req</source>
        <translation>Dem. pause</translation>
    </message>
    <message>
        <source>Unpause Req</source>
        <translation>Dem. reprise</translation>
    </message>
    <message>
        <source>Cancel Req</source>
        <translation>Dem. annulation</translation>
    </message>
    <message>
        <source>Reflective Req</source>
        <translation>Dem. réfléchissant</translation>
    </message>
    <message>
        <source>Transparent Req</source>
        <translation>Dem. transparent</translation>
    </message>
    <message>
        <source>Auto Req</source>
        <translation>Dem. automatique</translation>
    </message>
    <message>
        <source>&amp;Gen Rs232 Id</source>
        <translation>&amp;Générer l&apos;ID RS232</translation>
    </message>
    <message>
        <source>Send Rs232 Id</source>
        <translation>Envoyer l&apos;ID RS232</translation>
    </message>
    <message>
        <source>Clear Msg Window</source>
        <translation>Effacer les messages</translation>
    </message>
    <message>
        <source>RFID Req</source>
        <translation>Dem. RFID</translation>
    </message>
    <message>
        <source>Send Qt-&gt;Shell</source>
        <translation>Envoyer Qt-&gt;Shell</translation>
    </message>
    <message>
        <source>Message Info</source>
        <translation>Infos du message</translation>
    </message>
    <message>
        <source>MsgDialog</source>
        <translation>MsgDialog</translation>
    </message>
</context>
<context>
    <name>ODBCConnectionBuilderDialog</name>
    <message>
        <source>ODBC Connection</source>
        <translation>Connexion ODBC</translation>
    </message>
    <message>
        <source>ODBC Connection String Builder</source>
        <translation>Générateur de chaîne de connexion ODBC</translation>
    </message>
    <message>
        <source>Driver:</source>
        <translation>Pilote :</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Base de données :</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Serveur :</translation>
    </message>
    <message>
        <source>Database File</source>
        <translation>Fichier de base de données</translation>
    </message>
</context>
<context>
    <name>ODBCOptionsDialog</name>
    <message>
        <source>ODBC Connection Options</source>
        <translation>Options de connexion ODBC</translation>
    </message>
    <message>
        <source>Use Advanced Connection Options</source>
        <translation>Utiliser les options de connexion avancées</translation>
    </message>
    <message>
        <source>Access Mode:</source>
        <translation>Mode d&apos;accès :</translation>
    </message>
    <message>
        <source>SQL_MODE_READ_WRITE</source>
        <translation>SQL_MODE_READ_WRITE</translation>
    </message>
    <message>
        <source>SQL_MODE_READ_ONLY</source>
        <translation>SQL_MODE_READ_ONLY</translation>
    </message>
    <message>
        <source>Connection Timeout:</source>
        <translation>Délai de connexion :</translation>
    </message>
    <message>
        <source>Login Timeout:</source>
        <translation>Délai d&apos;identification :</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port :</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Nom d&apos;utilisateur :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ObjectMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Object Menu</source>
        <translation>Menu des objets</translation>
    </message>
    <message>
        <source>Menu Select</source>
        <translation>Choix du menu</translation>
    </message>
    <message>
        <source>Show Text Menu</source>
        <translation>Afficher le menu Texte</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Show Symbol Menu</source>
        <translation>Afficher le menu Symboles</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Symboles</translation>
    </message>
    <message>
        <source>Show Shape Menu</source>
        <translation>Afficher le menu Formes</translation>
    </message>
    <message>
        <source>Shapes</source>
        <translation>Formes</translation>
    </message>
    <message>
        <source>Show Linear Barcode Menu</source>
        <translation>Afficher le menu Code-barres linéaire</translation>
    </message>
    <message>
        <source>LinearBarcode</source>
        <translation>Code-barres linéaire</translation>
    </message>
    <message>
        <source>Show 2D Barcode Menu</source>
        <translation>Afficher le menu Code 2D</translation>
    </message>
    <message>
        <source>2DBarcode</source>
        <translation>Code 2D</translation>
    </message>
    <message>
        <source>Import picture</source>
        <translation>Importer une image</translation>
    </message>
    <message>
        <source>ImportImage</source>
        <translation>Importer une image</translation>
    </message>
    <message>
        <source>Show Sequence Menu</source>
        <translation>Afficher le menu Séquence</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Séquence</translation>
    </message>
    <message>
        <source>Show Merge Menu</source>
        <translation>Afficher le menu Fusion</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Fusion</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>2D Bars</source>
        <translation>Code 2D</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
</context>
<context>
    <name>PictureReader</name>
    <message>
        <source>The picture&apos;s header gives no size it may have.</source>
        <translation>L&apos;en-tête de l&apos;image n&apos;indique aucune taille admissible.</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>Ce n&apos;est pas un fichier.</translation>
    </message>
    <message>
        <source>The picture is too large to load.</source>
        <translation>L&apos;image est trop grande pour être chargée.</translation>
    </message>
    <message>
        <source>The file changed while it was read.</source>
        <translation>Le fichier a changé pendant sa lecture.</translation>
    </message>
    <message>
        <source>Unsupported image format</source>
        <translation>Format d&apos;image non pris en charge</translation>
    </message>
</context>
<context>
    <name>PixmapItem</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>A picture of the label could not be read (%1).</source>
        <translation>Une image de l&apos;étiquette n&apos;a pas pu être lue (%1).</translation>
    </message>
    <message>
        <source>The picture is too large to load (%1 x %2 pixels).</source>
        <translation>L&apos;image est trop grande pour être chargée (%1 x %2 pixels).</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Kelvane Setup</source>
        <translation>Configuration de Kelvane</translation>
    </message>
    <message>
        <source>Korvel                               2.0.18.021</source>
        <translation>Korvel                               2.0.18.021</translation>
    </message>
    <message>
        <source>Copyright © Korvel</source>
        <translation>Copyright © Korvel</translation>
    </message>
    <message>
        <source>Label Dimensions</source>
        <translation>Dimensions de l&apos;étiquette</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur :</translation>
    </message>
    <message>
        <source>Label Width</source>
        <translation>Largeur de l&apos;étiquette</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Decrease Label Width</source>
        <translation>Réduire la largeur de l&apos;étiquette</translation>
    </message>
    <message>
        <source>DecreaseWidth</source>
        <translation>Réduire la largeur</translation>
    </message>
    <message>
        <source>Increase Label Width</source>
        <translation>Augmenter la largeur de l&apos;étiquette</translation>
    </message>
    <message>
        <source>IncreaseWidth</source>
        <translation>Augmenter la largeur</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Longueur :</translation>
    </message>
    <message>
        <source>Label Length</source>
        <translation>Longueur de l&apos;étiquette</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Longueur</translation>
    </message>
    <message>
        <source>Decrease Label Length</source>
        <translation>Réduire la longueur de l&apos;étiquette</translation>
    </message>
    <message>
        <source>DecreaseLength</source>
        <translation>Réduire la longueur</translation>
    </message>
    <message>
        <source>Increase Label Length</source>
        <translation>Augmenter la longueur de l&apos;étiquette</translation>
    </message>
    <message>
        <source>IncreaseLength</source>
        <translation>Augmenter la longueur</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Set Orientation to Portrait</source>
        <translation>Orientation portrait</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Set Orientation to Landscape</source>
        <translation>Orientation paysage</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Décalage</translation>
    </message>
    <message>
        <source>Horizontal:</source>
        <translation>Horizontal :</translation>
    </message>
    <message>
        <source>Label Print Position Horizontal Offset</source>
        <translation>Décalage horizontal de l&apos;impression</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Shift Label Print Position Left</source>
        <translation>Décaler l&apos;impression à gauche</translation>
    </message>
    <message>
        <source>ShiftLeft</source>
        <translation>Décaler à gauche</translation>
    </message>
    <message>
        <source>Shift Label Print Position Right</source>
        <translation>Décaler l&apos;impression à droite</translation>
    </message>
    <message>
        <source>ShiftRight</source>
        <translation>Décaler à droite</translation>
    </message>
    <message>
        <source>Vertical:</source>
        <translation>Vertical :</translation>
    </message>
    <message>
        <source>Label Print Position Vertical Offset</source>
        <translation>Décalage vertical de l&apos;impression</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Shift Label Print Position Down</source>
        <translation>Décaler l&apos;impression vers le bas</translation>
    </message>
    <message>
        <source>ShiftDown</source>
        <translation>Décaler vers le bas</translation>
    </message>
    <message>
        <source>Shift Label Print Position Up</source>
        <translation>Décaler l&apos;impression vers le haut</translation>
    </message>
    <message>
        <source>ShiftUp</source>
        <translation>Décaler vers le haut</translation>
    </message>
    <message>
        <source>Supply Match</source>
        <translation>Consommable</translation>
    </message>
    <message>
        <source>Use Label Type of Current Supply</source>
        <translation>Utiliser le type d&apos;étiquette du consommable en place</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Use User Selected Label Type</source>
        <translation>Utiliser le type d&apos;étiquette choisi</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Use Fixed Label Length</source>
        <translation>Longueur d&apos;étiquette fixe</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fixe</translation>
    </message>
    <message>
        <source>Make Label Length Automatically Fit Items</source>
        <translation>La longueur suit le contenu</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamique</translation>
    </message>
    <message>
        <source>Label Type:</source>
        <translation>Type d&apos;étiquette :</translation>
    </message>
    <message>
        <source>Current Label Type</source>
        <translation>Type d&apos;étiquette actuel</translation>
    </message>
    <message>
        <source>LabelType</source>
        <translation>Type d&apos;étiquette</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Choisir la catégorie</translation>
    </message>
    <message>
        <source>Ribbon Type:</source>
        <translation>Ruban :</translation>
    </message>
    <message>
        <source>Current Ribbon Type</source>
        <translation>Ruban actuel</translation>
    </message>
    <message>
        <source>RibbonType</source>
        <translation>Ruban</translation>
    </message>
    <message>
        <source>Align Items on an Invisible Grid</source>
        <translation>Aligner les éléments sur une grille invisible</translation>
    </message>
    <message>
        <source>SnapToGrid</source>
        <translation>Aligner sur la grille</translation>
    </message>
    <message>
        <source>Snap to
Grid</source>
        <translation>Aligner sur
la grille</translation>
    </message>
    <message>
        <source>Set Printer Preferences</source>
        <translation>Préférences de l&apos;imprimante</translation>
    </message>
    <message>
        <source>PrinterSetup</source>
        <translation>Configurer l&apos;imprimante</translation>
    </message>
    <message>
        <source>Printer
Setup</source>
        <translation>Configurer
imprimante</translation>
    </message>
    <message>
        <source>Accept Changes and Exit Dialog</source>
        <translation>Accepter les modifications et fermer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Discard Changes and Exit Dialog</source>
        <translation>Annuler les modifications et fermer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source> Setup</source>
        <translation> - Configuration</translation>
    </message>
</context>
<context>
    <name>PrintProgress</name>
    <message>
        <source>Printer</source>
        <translation>Imprimante</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Printing the label</source>
        <translation>Impression de l&apos;étiquette</translation>
    </message>
    <message>
        <source>Printing %1</source>
        <translation>Impression : %1</translation>
    </message>
    <message>
        <source>Waiting for the printer queue: %1</source>
        <translation>En attente de la file d&apos;impression : %1</translation>
    </message>
    <message>
        <source>Waiting for the printer queue, which is stopped: %1</source>
        <translation>En attente de la file d&apos;impression, qui est arrêtée : %1</translation>
    </message>
</context>
<context>
    <name>PrintType</name>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print Currently Displayed Label</source>
        <translation>Imprimer l&apos;étiquette affichée</translation>
    </message>
    <message>
        <source>PrintCurrent</source>
        <translation>Imprimer l&apos;étiquette actuelle</translation>
    </message>
    <message>
        <source>Print Current Label</source>
        <translation>Imprimer l&apos;étiquette actuelle</translation>
    </message>
    <message>
        <source>Print Labels With First to Last Sequence Numbers</source>
        <translation>Imprimer les étiquettes du premier au dernier numéro de séquence</translation>
    </message>
    <message>
        <source>PrintSequence</source>
        <translation>Imprimer la séquence</translation>
    </message>
    <message>
        <source>Print Sequence</source>
        <translation>Imprimer la séquence</translation>
    </message>
    <message>
        <source>Print Labels With First to Last Merge Table Row</source>
        <translation>Imprimer les étiquettes de la première à la dernière ligne de la table</translation>
    </message>
    <message>
        <source>PrintMerge</source>
        <translation>Imprimer la fusion</translation>
    </message>
    <message>
        <source>Print Merge</source>
        <translation>Imprimer la fusion</translation>
    </message>
    <message>
        <source>Close Print Dialog</source>
        <translation>Fermer la fenêtre d&apos;impression</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Invalid canvas file version (%1 != %2)</source>
        <translation>Version de fichier d&apos;étiquette non valide (%1 != %2)</translation>
    </message>
    <message>
        <source>CSV File Open</source>
        <translation>Ouverture du fichier CSV</translation>
    </message>
    <message>
        <source>Could not open file &quot;%1&quot; (%2).</source>
        <translation>Impossible d&apos;ouvrir le fichier &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>CSV File Parse</source>
        <translation>Lecture du fichier CSV</translation>
    </message>
    <message>
        <source>Could not read file &quot;%1&quot; (%2).</source>
        <translation>Impossible de lire le fichier &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>$%1</source>
        <translation>$%1</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Exception: %1 at 0x%2</source>
        <translation>Exception : %1 à 0x%2</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; not found.</source>
        <translation>Fichier &apos;%1&apos; introuvable.</translation>
    </message>
    <message>
        <source>Double-click to view selected item properties [%1]</source>
        <translation>Double-cliquez pour voir les propriétés de l&apos;élément sélectionné [%1]</translation>
    </message>
    <message>
        <source>Application already running</source>
        <translation>L&apos;application est déjà en cours d&apos;exécution</translation>
    </message>
    <message>
        <source>Table Open</source>
        <translation>Ouverture de la table</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;</source>
        <translation>Impossible d&apos;ouvrir &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Access Database Open</source>
        <translation>Ouverture de la base Access</translation>
    </message>
    <message>
        <source>Could not open database &quot;%1&quot;</source>
        <translation>Impossible d&apos;ouvrir la base de données &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The file is damaged or too large: reading it took more than %1 MB of memory.</source>
        <translation>Le fichier est endommagé ou trop volumineux : sa lecture a demandé plus de %1 Mo de mémoire.</translation>
    </message>
    <message>
        <source>The file is damaged or too large: reading it took longer than %1 seconds.</source>
        <translation>Le fichier est endommagé ou trop volumineux : sa lecture a duré plus de %1 secondes.</translation>
    </message>
    <message>
        <source>select [%1] returned %2</source>
        <translation>select [%1] a renvoyé %2</translation>
    </message>
    <message>
        <source>ODBC Database Open</source>
        <translation>Ouverture de la base ODBC</translation>
    </message>
    <message>
        <source>Internal database error: Malformed odbc database data string: &quot;%1&quot;</source>
        <translation>Erreur interne de base de données : chaîne de données ODBC mal formée : &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Could not open table: {%1}</source>
        <translation>Impossible d&apos;ouvrir la table : {%1}</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Imprimante</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 a échoué</translation>
    </message>
    <message>
        <source>Could not open printer</source>
        <translation>Impossible d&apos;ouvrir l&apos;imprimante</translation>
    </message>
    <message>
        <source>Printer has been changed!</source>
        <translation>L&apos;imprimante a été changée !</translation>
    </message>
    <message>
        <source>Changing printers will truncate the resulting label to fit the acceptable length for the printer.</source>
        <translation>Le changement d&apos;imprimante raccourcit l&apos;étiquette à la longueur admise par l&apos;imprimante.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot; (%2).</source>
        <translation>Impossible de lire le fichier &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>The run stops at %1, which was not printed.</source>
        <translation>L&apos;impression s&apos;arrête à %1 ; cette étiquette n&apos;a pas été imprimée.</translation>
    </message>
    <message>
        <source>The run stops at %1, of which %2 of %3 copies were printed.</source>
        <translation>L&apos;impression s&apos;arrête à %1, dont %2 exemplaires sur %3 ont été imprimés.</translation>
    </message>
    <message>
        <source>%1 of %2 copies were printed.</source>
        <translation>%1 exemplaires sur %2 ont été imprimés.</translation>
    </message>
    <message>
        <source>it has more than %1 columns</source>
        <translation>la table a plus de %1 colonnes</translation>
    </message>
    <message>
        <source>it has more than %1 rows</source>
        <translation>la table a plus de %1 lignes</translation>
    </message>
    <message>
        <source>a cell of it holds more than %1</source>
        <translation>une cellule contient plus de %1</translation>
    </message>
    <message>
        <source>a line of it holds more than %1</source>
        <translation>une ligne du fichier contient plus de %1</translation>
    </message>
    <message>
        <source>it would take more than %1 of memory</source>
        <translation>la table occuperait plus de %1 de mémoire</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Memory allocation for new item failed.</source>
        <translation>Impossible d&apos;allouer la mémoire du nouvel élément.</translation>
    </message>
    <message>
        <source>A label holds at most %1 items: it has %2, and %3 more do not fit.</source>
        <translation>Une étiquette contient au plus %1 éléments : elle en a %2, et %3 de plus n&apos;y tiennent pas.</translation>
    </message>
    <message>
        <source>The pictures of a label take at most %1 MB: this edit would take them from %2 MB to %3 MB.</source>
        <translation>Les images d&apos;une étiquette occupent au plus %1 Mo : cette modification les ferait passer de %2 Mo à %3 Mo.</translation>
    </message>
    <message>
        <source>A text, or a barcode&apos;s data, holds at most %1 characters: this one would have %2.</source>
        <translation>Un texte ou les données d&apos;un code-barres contiennent au plus %1 caractères : celui-ci en aurait %2.</translation>
    </message>
    <message>
        <source>A text, or a barcode&apos;s data, holds at most %1 characters: a merged value would make one longer.</source>
        <translation>Un texte ou les données d&apos;un code-barres contiennent au plus %1 caractères : une valeur fusionnée en rendrait un plus long.</translation>
    </message>
    <message>
        <source>%1 cannot be drawn so, and stays as it was: %2</source>
        <translation>%1 ne peut pas être dessiné ainsi et reste tel quel : %2</translation>
    </message>
    <message>
        <source>%1 cannot be drawn, and is not added: %2</source>
        <translation>%1 ne peut pas être dessiné et n&apos;est pas ajouté : %2</translation>
    </message>
</context>
<context>
    <name>SeqMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Sequence Details</source>
        <translation>Séquence</translation>
    </message>
    <message>
        <source>Current:</source>
        <translation>Actuel :</translation>
    </message>
    <message>
        <source>Select Current Sequence Number</source>
        <translation>Choisir le numéro de séquence actuel</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Actuel</translation>
    </message>
    <message>
        <source>Start:   </source>
        <translation>Début :   </translation>
    </message>
    <message>
        <source>Select First Sequence Number</source>
        <translation>Choisir le premier numéro de séquence</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End:    </source>
        <translation>Fin :    </translation>
    </message>
    <message>
        <source>Select Last Sequence Number</source>
        <translation>Choisir le dernier numéro de séquence</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Prefix: </source>
        <translation>Préfixe : </translation>
    </message>
    <message>
        <source>Select Sequence Number Prefix</source>
        <translation>Choisir le préfixe du numéro de séquence</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Préfixe</translation>
    </message>
    <message>
        <source>Suffix: </source>
        <translation>Suffixe : </translation>
    </message>
    <message>
        <source>Select Sequence Number Suffix</source>
        <translation>Choisir le suffixe du numéro de séquence</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Suffixe</translation>
    </message>
    <message>
        <source>Increment</source>
        <translation>Incrément</translation>
    </message>
    <message>
        <source>Zero Pad</source>
        <translation>Zéros</translation>
    </message>
    <message>
        <source>Select Sequence Number Increment</source>
        <translation>Choisir l&apos;incrément de la séquence</translation>
    </message>
    <message>
        <source>Minimum Number of Digits in Sequence Number</source>
        <translation>Nombre minimal de chiffres du numéro de séquence</translation>
    </message>
    <message>
        <source>ZeroPad</source>
        <translation>Zéros</translation>
    </message>
    <message>
        <source>Apply Sequence</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Set
Seq</source>
        <translation>Appl.
séq.</translation>
    </message>
    <message>
        <source>Convert Item to Sequence</source>
        <translation>Convertir l&apos;élément en séquence</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Préc.</translation>
    </message>
    <message>
        <source>Preview Previous Sequence Number</source>
        <translation>Aperçu du numéro de séquence précédent</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suiv.</translation>
    </message>
    <message>
        <source>Preview Next Sequence Number</source>
        <translation>Aperçu du numéro de séquence suivant</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Show Sequence Help</source>
        <translation>Afficher l&apos;aide sur les séquences</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Close Sequence Menu</source>
        <translation>Fermer le menu Séquence</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Sequence Help</source>
        <translation>Aide sur les séquences</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Séquence</translation>
    </message>
    <message>
        <source>The sequence ends at %1, before its start %2: no label was printed.</source>
        <translation>La séquence se termine à %1, avant son début %2 : aucune étiquette n’a été imprimée.</translation>
    </message>
</context>
<context>
    <name>ShapeItem</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Shape &quot;%1&quot; not found</source>
        <translation>Forme &quot;%1&quot; introuvable</translation>
    </message>
</context>
<context>
    <name>ShapeLibrary</name>
    <message>
        <source>Could not open &quot;%1&quot; (%2).</source>
        <translation>Impossible d&apos;ouvrir &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>Could not read &quot;%1&quot;: it is not a valid shape file.</source>
        <translation>Impossible de lire &quot;%1&quot; : ce n&apos;est pas un fichier de forme valide.</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot; (%2).</source>
        <translation>Impossible d&apos;écrire &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>Shape File Read</source>
        <translation>Lecture du fichier de forme</translation>
    </message>
    <message>
        <source>Shape File Write</source>
        <translation>Écriture du fichier de forme</translation>
    </message>
    <message>
        <source>Could not read &quot;%1&quot;: the outlines of the shapes would take more than %2 MB.</source>
        <translation>Impossible de lire &quot;%1&quot; : les contours des formes occuperaient plus de %2 Mo.</translation>
    </message>
</context>
<context>
    <name>ShapeMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Shape Details</source>
        <translation>Détails de la forme</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Forme</translation>
    </message>
    <message>
        <source>Select Shape</source>
        <translation>Choisir la forme</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Remplissage</translation>
    </message>
    <message>
        <source>Select Fill Style</source>
        <translation>Choisir le remplissage</translation>
    </message>
    <message>
        <source>Line Style</source>
        <translation>Style de trait</translation>
    </message>
    <message>
        <source>Select Line Style</source>
        <translation>Choisir le style de trait</translation>
    </message>
    <message>
        <source>LineStyle</source>
        <translation>Style de trait</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>Épaisseur du trait</translation>
    </message>
    <message>
        <source>Select Line Width</source>
        <translation>Choisir l&apos;épaisseur du trait</translation>
    </message>
    <message>
        <source>LineWidth</source>
        <translation>Épaisseur du trait</translation>
    </message>
    <message>
        <source>Lock Shape Position</source>
        <translation>Verrouiller la position de la forme</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>Add New Shape</source>
        <translation>Ajouter une forme</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Close Shape Menu</source>
        <translation>Fermer le menu Formes</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Opaque Label Color</source>
        <translation>Couleur étiquette</translation>
    </message>
    <message>
        <source>Opaque Ribbon Color</source>
        <translation>Couleur ruban</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Plein</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>Tirets</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Pointillés</translation>
    </message>
    <message>
        <source>DashDot</source>
        <translation>Tiret-point</translation>
    </message>
    <message>
        <source>DashDotDot</source>
        <translation>Tiret-2-points</translation>
    </message>
</context>
<context>
    <name>Sorbel</name>
    <message>
        <source>ODBC Database error: Query:[%1] returned Error:[%2]</source>
        <translation>Erreur de base ODBC : la requête:[%1] a renvoyé l&apos;erreur:[%2]</translation>
    </message>
    <message>
        <source>Table &quot;%1&quot;: %2</source>
        <translation>Table &quot;%1&quot; : %2</translation>
    </message>
    <message>
        <source>row %1 cannot be read: %2</source>
        <translation>la ligne %1 ne peut pas être lue : %2</translation>
    </message>
    <message>
        <source>the cell of row %1, column &quot;%2&quot; cannot be read: %3</source>
        <translation>la cellule de la ligne %1, colonne &quot;%2&quot; ne peut pas être lue : %3</translation>
    </message>
</context>
<context>
    <name>SorbelDialog</name>
    <message>
        <source>ODBC Connection</source>
        <translation>Connexion ODBC</translation>
    </message>
    <message>
        <source>Source of Connection</source>
        <translation>Source de la connexion</translation>
    </message>
    <message>
        <source>User DSN</source>
        <translation>DSN utilisateur</translation>
    </message>
    <message>
        <source>System DSN</source>
        <translation>DSN système</translation>
    </message>
    <message>
        <source>File DSN</source>
        <translation>DSN fichier</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Connection String</source>
        <translation>Chaîne de connexion</translation>
    </message>
    <message>
        <source>Build...</source>
        <translation>Construire...</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>Tester la connexion</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>File DSN (*.dsn)</source>
        <translation>DSN fichier (*.dsn)</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connexion...</translation>
    </message>
    <message>
        <source>Connection test successful</source>
        <translation>Test de connexion réussi</translation>
    </message>
    <message>
        <source>Connection Failure: %1</source>
        <translation>Échec de la connexion : %1</translation>
    </message>
    <message>
        <source>Getting list of tables...</source>
        <translation>Lecture de la liste des tables...</translation>
    </message>
    <message>
        <source>No tables found...</source>
        <translation>Aucune table trouvée...</translation>
    </message>
    <message>
        <source>Choose a table from the database...</source>
        <translation>Choisissez une table de la base de données...</translation>
    </message>
</context>
<context>
    <name>SymbolButton</name>
    <message>
        <source>Select %1 Category</source>
        <translation>Choisir la catégorie %1</translation>
    </message>
</context>
<context>
    <name>SymbolItem</name>
    <message>
        <source>SVG File Open</source>
        <translation>Ouverture du fichier SVG</translation>
    </message>
    <message>
        <source>Could not open file &apos;%1&apos;</source>
        <translation>Impossible d&apos;ouvrir le fichier &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Could not load file &apos;%1&apos;.</source>
        <translation>Impossible de charger le fichier &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Could not create directory &quot;%1&quot;</source>
        <translation>Impossible de créer le dossier &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Could not create file &quot;%1&quot;</source>
        <translation>Impossible de créer le fichier &quot;%1&quot;</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> et %1 autres</translation>
    </message>
    <message>
        <source>The symbol &apos;%1&apos; names pictures or style sheets outside its file, which are not read: it is drawn without %2.</source>
        <translation>Le symbole &apos;%1&apos; désigne des images ou des feuilles de style hors de son fichier, qui ne sont pas lues : il est dessiné sans %2.</translation>
    </message>
    <message>
        <source>The pictures of a label take at most %1 MB: the symbol &apos;%2&apos; alone would take more.</source>
        <translation>Les images d&apos;une étiquette occupent au plus %1 Mo : le symbole &apos;%2&apos; à lui seul en occuperait davantage.</translation>
    </message>
    <message>
        <source>its file could not be opened or holds no SVG drawing</source>
        <translation>son fichier n’a pas pu être ouvert ou ne contient aucun dessin SVG</translation>
    </message>
    <message>
        <source>Symbol &quot;%1&quot;</source>
        <translation>Symbole &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>SymbolMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Select Symbol Category</source>
        <translation>Choisir la catégorie de symboles</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Choisir la catégorie</translation>
    </message>
    <message>
        <source>Select Symbol</source>
        <translation>Choisir le symbole</translation>
    </message>
    <message>
        <source>Lock Symbol Position</source>
        <translation>Verrouiller la position du symbole</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translation>Faire défiler vers le haut</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translation>Faire défiler vers le bas</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Close Symbol Menu</source>
        <translation>Fermer le menu Symboles</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
</context>
<context>
    <name>TemplateButton</name>
    <message>
        <source>Select %1 Category</source>
        <translation>Choisir la catégorie %1</translation>
    </message>
</context>
<context>
    <name>TemplateMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Select Template Category</source>
        <translation>Choisir la catégorie de modèles</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Choisir la catégorie</translation>
    </message>
    <message>
        <source>Select Template</source>
        <translation>Choisir le modèle</translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translation>Faire défiler vers le haut</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translation>Faire défiler vers le bas</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Close Template Menu</source>
        <translation>Fermer le menu Modèles</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
</context>
<context>
    <name>TextItem</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Invalid canvas file version (%1 != %2)</source>
        <translation>Version de fichier d&apos;étiquette non valide (%1 != %2)</translation>
    </message>
</context>
<context>
    <name>TextItemChild</name>
    <message>
        <source>TextItem</source>
        <translation>Élément de texte</translation>
    </message>
    <message>
        <source>Could not create %1 x %2 pixmap</source>
        <translation>Impossible de créer une image de %1 x %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>%1x%2 pixmap allocation failed</source>
        <translation>Mémoire insuffisante pour une image de %1x%2</translation>
    </message>
</context>
<context>
    <name>TextMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Text Details</source>
        <translation>Détails du texte</translation>
    </message>
    <message>
        <source>Select Font Family</source>
        <translation>Choisir la police</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Select Font Size in Points</source>
        <translation>Choisir la taille en points</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:8pt; font-weight:600;&quot;&gt;Bold Text&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:8pt; font-weight:600;&quot;&gt;Texte en gras&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Bold Text</source>
        <translation>Texte en gras</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-style:italic;&quot;&gt;Italic Text&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-style:italic;&quot;&gt;Texte en italique&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Italic Text</source>
        <translation>Texte en italique</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Underline text&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Texte souligné&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Underline Text</source>
        <translation>Texte souligné</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>Set Text to Label Color</source>
        <translation>Texte de la couleur de l&apos;étiquette</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>Inversé</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Left&lt;/p&gt;&lt;p&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Aligner le texte&lt;/p&gt;&lt;p&gt;à gauche&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Left Align Text</source>
        <translation>Aligner le texte à gauche</translation>
    </message>
    <message>
        <source>AlignLeft</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Center&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Centrer&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;le texte&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Center Align Text</source>
        <translation>Centrer le texte</translation>
    </message>
    <message>
        <source>AlignCenter</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;right&quot;&gt;Right&lt;/p&gt;&lt;p align=&quot;right&quot;&gt; Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;right&quot;&gt;Aligner le texte&lt;/p&gt;&lt;p align=&quot;right&quot;&gt;à droite&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Right Align Text</source>
        <translation>Aligner le texte à droite</translation>
    </message>
    <message>
        <source>AlignRight</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>Use Opaque Background</source>
        <translation>Fond opaque</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>Opaque</translation>
    </message>
    <message>
        <source>Border Style &amp; Width</source>
        <translation>Trait du cadre</translation>
    </message>
    <message>
        <source>Select Line Style for Border</source>
        <translation>Choisir le style du cadre</translation>
    </message>
    <message>
        <source>LineStyle</source>
        <translation>Style de trait</translation>
    </message>
    <message>
        <source>Select Line Width for Border</source>
        <translation>Choisir l&apos;épaisseur du cadre</translation>
    </message>
    <message>
        <source>LineWidth</source>
        <translation>Épaisseur du trait</translation>
    </message>
    <message>
        <source>Fix Width: </source>
        <translation>Largeur fixe : </translation>
    </message>
    <message>
        <source>Set Fixed Item Width</source>
        <translation>Fixer la largeur de l&apos;élément</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Fix Height:</source>
        <translation>Hauteur fixe :</translation>
    </message>
    <message>
        <source>Set Fixed Item Height</source>
        <translation>Fixer la hauteur de l&apos;élément</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Vertical Text</source>
        <translation>Texte vertical</translation>
    </message>
    <message>
        <source>Single Character per Line</source>
        <translation>Un caractère par ligne</translation>
    </message>
    <message>
        <source>VerticalText</source>
        <translation>Texte vertical</translation>
    </message>
    <message>
        <source>Anchor Text</source>
        <translation>Ancrer le texte</translation>
    </message>
    <message>
        <source>Anchor Text Center Position</source>
        <translation>Ancrer le centre du texte</translation>
    </message>
    <message>
        <source>Anchor</source>
        <translation>Ancrer</translation>
    </message>
    <message>
        <source>Data Source</source>
        <translation>Source de données</translation>
    </message>
    <message>
        <source>Select Data Source</source>
        <translation>Choisir la source de données</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Fusion</translation>
    </message>
    <message>
        <source>Add Text</source>
        <translation>Ajout texte</translation>
    </message>
    <message>
        <source>Add New Text Item</source>
        <translation>Ajouter un nouveau texte</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Lock Text Position</source>
        <translation>Verrouiller la position du texte</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>Switch to Smart Text Menu</source>
        <translation>Passer au menu Texte intelligent</translation>
    </message>
    <message>
        <source>SmartText</source>
        <translation>Texte intelligent</translation>
    </message>
    <message>
        <source>Show Smart Text Help</source>
        <translation>Afficher l&apos;aide du texte intelligent</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Close Text Menu</source>
        <translation>Fermer le menu Texte</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Set Text to Ribbon Color</source>
        <translation>Texte de la couleur du ruban</translation>
    </message>
    <message>
        <source>Use Transparent Background</source>
        <translation>Fond transparent</translation>
    </message>
    <message>
        <source>Smart Text</source>
        <translation>Texte intelligent</translation>
    </message>
    <message>
        <source>Switch to Text Menu</source>
        <translation>Passer au menu Texte</translation>
    </message>
    <message>
        <source>Exit Smart Text Menu</source>
        <translation>Quitter le menu Texte intelligent</translation>
    </message>
    <message>
        <source>Exit Text Menu</source>
        <translation>Quitter le menu Texte</translation>
    </message>
    <message>
        <source>Smart Text Help</source>
        <translation>Aide du texte intelligent</translation>
    </message>
</context>
<context>
    <name>TwoDMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>2D Barcode</source>
        <translation>Code 2D</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>Barcode Text</source>
        <translation>Texte du code</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Select Barcode Type</source>
        <translation>Choisir le type de code</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Special</source>
        <translation>Spécial</translation>
    </message>
    <message>
        <source>EC</source>
        <translation>CE</translation>
    </message>
    <message>
        <source>Insert Special Character into Data</source>
        <translation>Insérer un caractère spécial dans les données</translation>
    </message>
    <message>
        <source>Select Number of Error Correction Digits</source>
        <translation>Choisir le niveau de correction d&apos;erreurs</translation>
    </message>
    <message>
        <source>ErrorCorrection</source>
        <translation>Correction d&apos;erreurs</translation>
    </message>
    <message>
        <source>Row #</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Col #</source>
        <translation>Colonnes</translation>
    </message>
    <message>
        <source>Select Number of Rows</source>
        <translation>Choisir le nombre de lignes</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Select Number of Columns</source>
        <translation>Choisir le nombre de colonnes</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Colonnes</translation>
    </message>
    <message>
        <source>Data Source</source>
        <translation>Source de données</translation>
    </message>
    <message>
        <source>Select Data Source</source>
        <translation>Choisir la source de données</translation>
    </message>
    <message>
        <source>DataSource</source>
        <translation>Source de données</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>Lock Barcode Position</source>
        <translation>Verrouiller la position du code</translation>
    </message>
    <message>
        <source>Add New Barcode</source>
        <translation>Ajouter un code</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Close Barcode Menu</source>
        <translation>Fermer le menu Code</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Datamatrix</source>
        <translation>Datamatrix</translation>
    </message>
    <message>
        <source>PDF417</source>
        <translation>PDF417</translation>
    </message>
    <message>
        <source>QR</source>
        <translation>QR</translation>
    </message>
    <message>
        <source>Bell</source>
        <translation>Sonnerie</translation>
    </message>
    <message>
        <source>Bell (alert)</source>
        <translation>Sonnerie (alerte)</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Retour arrière</translation>
    </message>
    <message>
        <source>Form Feed</source>
        <translation>Saut de page</translation>
    </message>
    <message>
        <source>LF</source>
        <translation>LF</translation>
    </message>
    <message>
        <source>New Line</source>
        <translation>Nouvelle ligne</translation>
    </message>
    <message>
        <source>CR</source>
        <translation>CR</translation>
    </message>
    <message>
        <source>Carriage Return</source>
        <translation>Retour chariot</translation>
    </message>
    <message>
        <source>HT</source>
        <translation>HT</translation>
    </message>
    <message>
        <source>Horizontal Tab</source>
        <translation>Tabulation horizontale</translation>
    </message>
    <message>
        <source>VT</source>
        <translation>VT</translation>
    </message>
    <message>
        <source>Vertical Tab</source>
        <translation>Tabulation verticale</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>Antislash</translation>
    </message>
    <message>
        <source>Rs</source>
        <translation>Rs</translation>
    </message>
    <message>
        <source>Record Separator</source>
        <translation>Séparateur d&apos;enregistrements</translation>
    </message>
    <message>
        <source>Gs</source>
        <translation>Gs</translation>
    </message>
    <message>
        <source>Group Separator</source>
        <translation>Séparateur de groupes</translation>
    </message>
    <message>
        <source>Eot</source>
        <translation>Eot</translation>
    </message>
    <message>
        <source>End of Transmission</source>
        <translation>Fin de transmission</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>UnitsButton</name>
    <message>
        <source>in</source>
        <translation>in</translation>
    </message>
    <message>
        <source>Set Units to millimeters</source>
        <translation>Passer en millimètres</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Set Units to inches</source>
        <translation>Passer en pouces</translation>
    </message>
</context>
<context>
    <name>Utilities</name>
    <message>
        <source>Save %1 File</source>
        <translation>Enregistrer le fichier %1</translation>
    </message>
    <message>
        <source>%1 files (*.%2)</source>
        <translation>Fichiers %1 (*.%2)</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot; (%2).</source>
        <translation>Impossible d&apos;écrire le fichier &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>Open %1 File</source>
        <translation>Ouvrir le fichier %1</translation>
    </message>
    <message>
        <source>%1 files (*.%2 *.roc)</source>
        <translation>Fichiers %1 (*.%2 *.roc)</translation>
    </message>
    <message>
        <source>%1 files (*.%2 *.accdb)</source>
        <translation>Fichiers %1 (*.%2 *.accdb)</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; not found.</source>
        <translation>Fichier &apos;%1&apos; introuvable.</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot; (%2).</source>
        <translation>Impossible de lire le fichier &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer ?</translation>
    </message>
</context>
<context>
    <name>ZoomMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>ZoomIn</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>ZoomOut</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Zoom Context</source>
        <translation>Ajuster l&apos;étiquette</translation>
    </message>
    <message>
        <source>ZoomFit</source>
        <translation>Ajuster l&apos;étiquette</translation>
    </message>
    <message>
        <source>Show Dimensions Menu</source>
        <translation>Afficher le menu Position et taille</translation>
    </message>
    <message>
        <source>DimensionsMenu</source>
        <translation>Position et taille</translation>
    </message>
</context>
</TS>
