<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>Barcode</name>
    <message>
        <source>Barcode Library Error</source>
        <translation>Error de la biblioteca de códigos de barras</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 falló</translation>
    </message>
</context>
<context>
    <name>BarcodeItem</name>
    <message>
        <source>Barcode</source>
        <translation>Código de barras</translation>
    </message>
    <message>
        <source>Mismatch between required text length (%1) and actual text length (%2)</source>
        <translation>La longitud del texto (%2) no coincide con la requerida (%1)</translation>
    </message>
    <message>
        <source>Requested size %1x%2 is too large.</source>
        <translation>El tamaño pedido %1x%2 es demasiado grande.</translation>
    </message>
    <message>
        <source>No memory for a picture of %1 x %2 dots</source>
        <translation>No hay memoria para una imagen de %1 x %2 puntos</translation>
    </message>
    <message>
        <source>2D barcode &quot;%1&quot;</source>
        <translation>Código de barras 2D &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Linear barcode &quot;%1&quot;</source>
        <translation>Código de barras lineal &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>CanvasItem</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Invalid canvas file version (%1 != %2)</source>
        <translation>Versión de archivo de etiqueta no válida (%1 != %2)</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Invalid canvas file version (%1 != %2)</source>
        <translation>Versión de archivo de etiqueta no válida (%1 != %2)</translation>
    </message>
</context>
<context>
    <name>CsvTreeModel</name>
    <message>
        <source>Continuous</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Shrink Tubing</source>
        <translation>Tubo termorretráctil</translation>
    </message>
    <message>
        <source>Die Cut</source>
        <translation>Troquelada</translation>
    </message>
    <message>
        <source>BlackMark Sensed</source>
        <translation>Con marca negra</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizada</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>SKU</source>
        <translation>Referencia</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>%1&quot; Continuous</source>
        <translation>%1&quot; continua</translation>
    </message>
    <message>
        <source>Blackmark Sensed</source>
        <translation>Con marca negra</translation>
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
        <translation>Posición y tamaño</translation>
    </message>
    <message>
        <source>Degrees:</source>
        <translation>Grados:</translation>
    </message>
    <message>
        <source>Item Rotation in Degrees</source>
        <translation>Giro del elemento en grados</translation>
    </message>
    <message>
        <source>Degrees</source>
        <translation>Grados</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Item Horizontal Position</source>
        <translation>Posición horizontal del elemento</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Item Vertical Position</source>
        <translation>Posición vertical del elemento</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Ancho:</translation>
    </message>
    <message>
        <source>Item Width</source>
        <translation>Ancho del elemento</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Alto:</translation>
    </message>
    <message>
        <source>Item Height</source>
        <translation>Alto del elemento</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Set Item Width Equal to Label Width</source>
        <translation>Igualar el ancho del elemento al de la etiqueta</translation>
    </message>
    <message>
        <source>FitWidth</source>
        <translation>Ajustar ancho</translation>
    </message>
    <message>
        <source>Fit
Width</source>
        <translation>Ajustar
ancho</translation>
    </message>
    <message>
        <source>Set Item Height Equal to Label Height</source>
        <translation>Igualar el alto del elemento al de la etiqueta</translation>
    </message>
    <message>
        <source>FitHeight</source>
        <translation>Ajustar alto</translation>
    </message>
    <message>
        <source>Fit
Height</source>
        <translation>Ajustar
alto</translation>
    </message>
    <message>
        <source>Lock Item Position</source>
        <translation>Bloquear la posición del elemento</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>Move Item to Front</source>
        <translation>Traer el elemento al frente</translation>
    </message>
    <message>
        <source>ZUp</source>
        <translation>Traer al frente</translation>
    </message>
    <message>
        <source>Move Item to Back</source>
        <translation>Enviar el elemento al fondo</translation>
    </message>
    <message>
        <source>ZDown</source>
        <translation>Enviar al fondo</translation>
    </message>
    <message>
        <source>Close Dimensions Menu</source>
        <translation>Cerrar el menú de posición y tamaño</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <translation>Etiqueta nueva</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Load Label from File</source>
        <translation>Cargar etiqueta desde archivo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Load Template from File</source>
        <translation>Cargar plantilla desde archivo</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Plantillas</translation>
    </message>
    <message>
        <source>Save Label to File</source>
        <translation>Guardar etiqueta en archivo</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Print Label</source>
        <translation>Imprimir etiqueta</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Label Setup</source>
        <translation>Configuración de etiqueta</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Configurar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Undo Change</source>
        <translation>Deshacer cambio</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Rotate Item(s)</source>
        <translation>Girar elemento(s)</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Girar</translation>
    </message>
    <message>
        <source>Increase Item Size</source>
        <translation>Aumentar tamaño del elemento</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>Aumentar</translation>
    </message>
    <message>
        <source>Decrease Item Size</source>
        <translation>Reducir tamaño del elemento</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Choose Increase/Decrease Button Axis</source>
        <translation>Elegir el eje de aumentar/reducir</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>Eje</translation>
    </message>
    <message>
        <source>Center Horizontally</source>
        <translation>Centrar horizontalmente</translation>
    </message>
    <message>
        <source>CenterH</source>
        <translation>Centrar horizontalmente</translation>
    </message>
    <message>
        <source>Center Vertically</source>
        <translation>Centrar verticalmente</translation>
    </message>
    <message>
        <source>CenterV</source>
        <translation>Centrar verticalmente</translation>
    </message>
    <message>
        <source>Show Help</source>
        <translation>Mostrar ayuda</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Show Introduction Video</source>
        <translation>Mostrar el vídeo de introducción</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>User 
Guide</source>
        <translation>Guía del
usuario</translation>
    </message>
    <message>
        <source>Show Manual</source>
        <translation>Mostrar el manual</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Quick
Start</source>
        <translation>Inicio
rápido</translation>
    </message>
    <message>
        <source>Show Quick Start Manual</source>
        <translation>Mostrar la guía de inicio rápido</translation>
    </message>
    <message>
        <source>QuickStart</source>
        <translation>Inicio rápido</translation>
    </message>
    <message>
        <source>Preferred
Fonts</source>
        <translation>Fuentes
preferidas</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Fuentes</translation>
    </message>
    <message>
        <source>Close Help Dialog</source>
        <translation>Cerrar la ayuda</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Preferred Fonts</source>
        <translation>Fuentes preferidas</translation>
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
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is damaged or too large to be read: the program works with its own settings and leaves the file as it is.</source>
        <translation>El archivo de configuración &quot;%1&quot; está dañado o es demasiado grande para leerlo: el programa trabaja con su propia configuración y deja el archivo como está.</translation>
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
        <translation>Código de barras</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Datos:</translation>
    </message>
    <message>
        <source>Barcode Text</source>
        <translation>Texto del código</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Select Barcode Type</source>
        <translation>Elegir el tipo de código</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Enable Check Digit</source>
        <translation>Usar dígito de control</translation>
    </message>
    <message>
        <source>CheckDigit</source>
        <translation>Dígito de control</translation>
    </message>
    <message>
        <source>Enable Human-Readable Text in Barcode</source>
        <translation>Mostrar el texto legible</translation>
    </message>
    <message>
        <source>ShowText</source>
        <translation>Texto legible</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Bold Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Texto en negrita&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Bold Text</source>
        <translation>Texto en negrita</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Left&lt;/p&gt;&lt;p&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Alinear el texto&lt;/p&gt;&lt;p&gt;a la izquierda&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Left Align Text</source>
        <translation>Alinear el texto a la izquierda</translation>
    </message>
    <message>
        <source>AlignLeft</source>
        <translation>Alinear a la izquierda</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Center&lt;/p&gt;&lt;p&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Centrar&lt;/p&gt;&lt;p&gt;el texto&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Center Align Text</source>
        <translation>Centrar el texto</translation>
    </message>
    <message>
        <source>AlignCenter</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Right&lt;/p&gt;&lt;p&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Alinear el texto&lt;/p&gt;&lt;p&gt;a la derecha&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Right Align Text</source>
        <translation>Alinear el texto a la derecha</translation>
    </message>
    <message>
        <source>AlignRight</source>
        <translation>Alinear a la derecha</translation>
    </message>
    <message>
        <source>Put Human-Readable Text Above Barcode</source>
        <translation>Texto legible encima del código</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Ratio:</source>
        <translation>Relación:</translation>
    </message>
    <message>
        <source>Select Margin Between Barcode and Text</source>
        <translation>Elegir el margen entre código y texto</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Relación</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Fuente:</translation>
    </message>
    <message>
        <source>Select Human-Readable Text Font Family</source>
        <translation>Elegir la fuente del texto legible</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source>Select Human-Readable Text Font Size</source>
        <translation>Elegir el tamaño del texto legible</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Data Source</source>
        <translation>Origen de datos</translation>
    </message>
    <message>
        <source>Select Data Source</source>
        <translation>Elegir el origen de datos</translation>
    </message>
    <message>
        <source>DataSource</source>
        <translation>Origen de datos</translation>
    </message>
    <message>
        <source>Lock Barcode Position</source>
        <translation>Bloquear la posición del código</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>Add New Barcode</source>
        <translation>Añadir un código nuevo</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Close Barcode Menu</source>
        <translation>Cerrar el menú de códigos</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>Put Human-Readable Text Below Barcode</source>
        <translation>Texto legible debajo del código</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Could not save &quot;%1&quot;: %2</source>
        <translation>No se pudo guardar &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;: the file is damaged or incomplete.</source>
        <translation>No se puede abrir &quot;%1&quot;: el archivo está dañado o incompleto.</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;: the pictures of its items would take more than the %2 MB a label&apos;s pictures may take.</source>
        <translation>No se puede abrir &quot;%1&quot;: las imágenes de sus elementos ocuparían más de los %2 MB que pueden ocupar las imágenes de una etiqueta.</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Kelvane help&lt;/b&gt;&lt;/p&gt;&lt;p&gt;The user manual and the quick-start guide are on the installation medium and on the support page: &lt;a href=&quot;https://support.example.com/kelvane&quot;&gt;support.example.com/kelvane&lt;/a&gt;.&lt;/p&gt;&lt;p&gt;Support by telephone: +1 555 0100&lt;br&gt;Support by e-mail: &lt;a href=&quot;mailto:support@example.com&quot;&gt;support@example.com&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Ayuda de Kelvane&lt;/b&gt;&lt;/p&gt;&lt;p&gt;El manual del usuario y la guía de inicio rápido están en el medio de instalación y en la página de soporte: &lt;a href=&quot;https://support.example.com/kelvane&quot;&gt;support.example.com/kelvane&lt;/a&gt;.&lt;/p&gt;&lt;p&gt;Soporte por teléfono: +1 555 0100&lt;br&gt;Soporte por correo electrónico: &lt;a href=&quot;mailto:support@example.com&quot;&gt;support@example.com&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Paper Out</source>
        <translation>Sin papel</translation>
    </message>
    <message>
        <source>Paper Jam or Missing Gap</source>
        <translation>Atasco de papel o falta el espacio</translation>
    </message>
    <message>
        <source>Ribbon out</source>
        <translation>Sin cinta</translation>
    </message>
    <message>
        <source>Print head is up</source>
        <translation>El cabezal está levantado</translation>
    </message>
    <message>
        <source>Rewinder full</source>
        <translation>Rebobinador lleno</translation>
    </message>
    <message>
        <source>Memory full</source>
        <translation>Memoria llena</translation>
    </message>
    <message>
        <source>Filename can not be found</source>
        <translation>No se encuentra el nombre de archivo</translation>
    </message>
    <message>
        <source>Filename Duplicate</source>
        <translation>Nombre de archivo duplicado</translation>
    </message>
    <message>
        <source>Syntax Error</source>
        <translation>Error de sintaxis</translation>
    </message>
    <message>
        <source>Cutter Jam</source>
        <translation>Atasco de la cuchilla</translation>
    </message>
    <message>
        <source>CF Card not found</source>
        <translation>No se encuentra la tarjeta CF</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>In Setting Mode</source>
        <translation>En modo de configuración</translation>
    </message>
    <message>
        <source>In Keyboard Mode</source>
        <translation>En modo de teclado</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Imprimiendo</translation>
    </message>
    <message>
        <source>Data in process</source>
        <translation>Procesando datos</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Load Template</source>
        <translation>Cargar plantilla</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Cambios sin guardar</translation>
    </message>
    <message>
        <source>Save modified label?</source>
        <translation>¿Guardar la etiqueta modificada?</translation>
    </message>
    <message>
        <source>Exiting</source>
        <translation>Saliendo</translation>
    </message>
    <message>
        <source>Would you like to exit now?</source>
        <translation>¿Desea salir ahora?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Label contains unsaved changes. Would you like to save changes?</source>
        <translation>La etiqueta tiene cambios sin guardar. ¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Exit without saving changes</source>
        <translation>Salir sin guardar los cambios</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Overwrite existing file</source>
        <translation>Sobrescribir el archivo existente</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Graphics files</source>
        <translation>Archivos de imagen</translation>
    </message>
    <message>
        <source>Open Graphics File</source>
        <translation>Abrir archivo de imagen</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; not found.</source>
        <translation>No se encontró el archivo &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Could not read file &quot;%1&quot; (%3).</source>
        <translation>No se pudo leer el archivo &quot;%1&quot; (%3).</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>No selected Barcode or Text item found</source>
        <translation>No hay ningún código de barras ni texto seleccionado</translation>
    </message>
    <message>
        <source>Printer Error</source>
        <translation>Error de impresora</translation>
    </message>
    <message>
        <source>%1 device not found.

Please attach a Korvel printer
and ensure the power is on.</source>
        <translation>No se encontró el dispositivo %1.

Conecte una impresora Korvel
y compruebe que está encendida.</translation>
    </message>
    <message>
        <source>Printer Warning</source>
        <translation>Advertencia de impresora</translation>
    </message>
    <message>
        <source>Width %1&quot; too large for current default printer</source>
        <translation>Ancho de %1&quot; demasiado grande para la impresora predeterminada</translation>
    </message>
    <message>
        <source>Printer Status</source>
        <translation>Estado de la impresora</translation>
    </message>
    <message>
        <source>The current printer is offline, unable to retrieve supply</source>
        <translation>La impresora está fuera de línea, no se puede leer el material</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Supply Changed</source>
        <translation>Material cambiado</translation>
    </message>
    <message>
        <source>sequence number %1</source>
        <translation>número de secuencia %1</translation>
    </message>
    <message>
        <source>merge row %1</source>
        <translation>fila de combinación %1</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;: it has more than the %2 items a label may hold.</source>
        <translation>No se puede abrir &quot;%1&quot;: contiene más de los %2 elementos que puede tener una etiqueta.</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;: one of its texts would be longer than the %2 characters a text, or a barcode&apos;s data, may hold.</source>
        <translation>No se puede abrir &quot;%1&quot;: uno de sus textos superaría los %2 caracteres que puede tener un texto o los datos de un código de barras.</translation>
    </message>
    <message>
        <source>The new barcode cannot be drawn, and is not added: %1</source>
        <translation>El nuevo código de barras no se puede dibujar y no se añade: %1</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>The label is not printed: %1 cannot be drawn: %2</source>
        <translation>La etiqueta no se imprime: %1 no se puede dibujar: %2</translation>
    </message>
</context>
<context>
    <name>MergeKeyList</name>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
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
        <translation>Combinación</translation>
    </message>
    <message>
        <source>Current Row:</source>
        <translation>Fila actual:</translation>
    </message>
    <message>
        <source>Select Current Row</source>
        <translation>Elegir la fila actual</translation>
    </message>
    <message>
        <source>CurrentRow</source>
        <translation>Fila actual</translation>
    </message>
    <message>
        <source>Start Row:</source>
        <translation>Fila inicial:</translation>
    </message>
    <message>
        <source>Select First Row</source>
        <translation>Elegir la primera fila</translation>
    </message>
    <message>
        <source>StartRow</source>
        <translation>Fila inicial</translation>
    </message>
    <message>
        <source>End Row:  </source>
        <translation>Fila final:  </translation>
    </message>
    <message>
        <source>Select Last Row</source>
        <translation>Elegir la última fila</translation>
    </message>
    <message>
        <source>EndRow</source>
        <translation>Fila final</translation>
    </message>
    <message>
        <source>Select Table</source>
        <translation>Elegir tabla</translation>
    </message>
    <message>
        <source>Select Database</source>
        <translation>Elegir base de datos</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Open
Table</source>
        <translation>Abrir
tabla</translation>
    </message>
    <message>
        <source>Connect to Database</source>
        <translation>Conectar con la base de datos</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Show
Table</source>
        <translation>Ver
tabla</translation>
    </message>
    <message>
        <source>View Database Table</source>
        <translation>Ver la tabla de la base de datos</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Set
Data</source>
        <translation>Aplicar
datos</translation>
    </message>
    <message>
        <source>Apply Selected Data Source</source>
        <translation>Aplicar el origen de datos elegido</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Data Source</source>
        <translation>Origen de datos</translation>
    </message>
    <message>
        <source>Select Data Source</source>
        <translation>Elegir el origen de datos</translation>
    </message>
    <message>
        <source>DataSource</source>
        <translation>Origen de datos</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Preview Previous Row</source>
        <translation>Ver la fila anterior</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Preview Next Row</source>
        <translation>Ver la fila siguiente</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Show Merge Help</source>
        <translation>Mostrar la ayuda de combinación</translation>
    </message>
    <message>
        <source>Close Merge Menu</source>
        <translation>Cerrar el menú de combinación</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>CSV with headers</source>
        <translation>CSV con encabezado</translation>
    </message>
    <message>
        <source>CSV without headers</source>
        <translation>CSV sin encabezado</translation>
    </message>
    <message>
        <source>ODBC</source>
        <translation>ODBC</translation>
    </message>
    <message>
        <source>XLS with headers</source>
        <translation>XLS con encabezado</translation>
    </message>
    <message>
        <source>XLS without headers</source>
        <translation>XLS sin encabezado</translation>
    </message>
    <message>
        <source>XLSX with headers</source>
        <translation>XLSX con encabezado</translation>
    </message>
    <message>
        <source>XLSX without headers</source>
        <translation>XLSX sin encabezado</translation>
    </message>
    <message>
        <source>Access</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>Opening &quot;%1&quot;...</source>
        <translation>Abriendo &quot;%1&quot;...</translation>
    </message>
    <message>
        <source>Connecting to the ODBC database...</source>
        <translation>Conectando con la base de datos ODBC...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Disconnect from Database</source>
        <translation>Desconectar de la base de datos</translation>
    </message>
    <message>
        <source>Merge Menu</source>
        <translation>Menú de combinación</translation>
    </message>
    <message>
        <source>Open table %1?</source>
        <translation>¿Abrir la tabla %1?</translation>
    </message>
    <message>
        <source>Comma Separated Value</source>
        <translation>Valores separados por comas</translation>
    </message>
    <message>
        <source>Excel Spreadsheet</source>
        <translation>Hoja de cálculo de Excel</translation>
    </message>
    <message>
        <source>Access Database</source>
        <translation>Base de datos de Access</translation>
    </message>
    <message>
        <source>Hide Database Table</source>
        <translation>Ocultar la tabla de la base de datos</translation>
    </message>
    <message>
        <source>Merge Help</source>
        <translation>Ayuda de combinación</translation>
    </message>
</context>
<context>
    <name>MsgDialog</name>
    <message>
        <source>Clear/Soft/Hard</source>
        <translation>Borrar/Reinicio suave/completo</translation>
    </message>
    <message>
        <source>Len/SI/Status Request</source>
        <translation>Solicitud de longitud/SI/estado</translation>
    </message>
    <message>
        <source>Pause/UnPause/Cancel</source>
        <translation>Pausa/Reanudar/Cancelar</translation>
    </message>
    <message>
        <source>Sense</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Clear Error Req</source>
        <translation>Sol. borrar error</translation>
    </message>
    <message>
        <source>Soft Reset Req</source>
        <translation>Sol. reinicio suave</translation>
    </message>
    <message>
        <source>Hard Reset Req</source>
        <translation>Sol. reinicio completo</translation>
    </message>
    <message>
        <source>LEN Req</source>
        <translation>Sol. LEN</translation>
    </message>
    <message>
        <source>SI Req</source>
        <translation>Sol. SI</translation>
    </message>
    <message>
        <source>Status Req</source>
        <translation>Sol. estado</translation>
    </message>
    <message>
        <source>Pause Req</source>
        <translation>Sol. pausa</translation>
    </message>
    <message>
        <source>Unpause Req</source>
        <translation>Sol. reanudar</translation>
    </message>
    <message>
        <source>Cancel Req</source>
        <translation>Sol. cancelar</translation>
    </message>
    <message>
        <source>Reflective Req</source>
        <translation>Sol. reflectante</translation>
    </message>
    <message>
        <source>Transparent Req</source>
        <translation>Sol. transparente</translation>
    </message>
    <message>
        <source>Auto Req</source>
        <translation>Sol. automático</translation>
    </message>
    <message>
        <source>&amp;Gen Rs232 Id</source>
        <translation>&amp;Generar ID RS232</translation>
    </message>
    <message>
        <source>Send Rs232 Id</source>
        <translation>Enviar ID RS232</translation>
    </message>
    <message>
        <source>Clear Msg Window</source>
        <translation>Borrar mensajes</translation>
    </message>
    <message>
        <source>RFID Req</source>
        <translation>Sol. RFID</translation>
    </message>
    <message>
        <source>Send Qt-&gt;Shell</source>
        <translation>Enviar Qt-&gt;Shell</translation>
    </message>
    <message>
        <source>Message Info</source>
        <translation>Información del mensaje</translation>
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
        <translation>Conexión ODBC</translation>
    </message>
    <message>
        <source>ODBC Connection String Builder</source>
        <translation>Generador de cadena de conexión ODBC</translation>
    </message>
    <message>
        <source>Driver:</source>
        <translation>Controlador:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Base de datos:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Servidor:</translation>
    </message>
    <message>
        <source>Database File</source>
        <translation>Archivo de base de datos</translation>
    </message>
</context>
<context>
    <name>ODBCOptionsDialog</name>
    <message>
        <source>ODBC Connection Options</source>
        <translation>Opciones de conexión ODBC</translation>
    </message>
    <message>
        <source>Use Advanced Connection Options</source>
        <translation>Usar opciones de conexión avanzadas</translation>
    </message>
    <message>
        <source>Access Mode:</source>
        <translation>Modo de acceso:</translation>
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
        <translation>Tiempo límite de conexión:</translation>
    </message>
    <message>
        <source>Login Timeout:</source>
        <translation>Tiempo límite de inicio de sesión:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>Menú de objetos</translation>
    </message>
    <message>
        <source>Menu Select</source>
        <translation>Selección de menú</translation>
    </message>
    <message>
        <source>Show Text Menu</source>
        <translation>Mostrar menú de texto</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Show Symbol Menu</source>
        <translation>Mostrar menú de símbolos</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Símbolos</translation>
    </message>
    <message>
        <source>Show Shape Menu</source>
        <translation>Mostrar menú de formas</translation>
    </message>
    <message>
        <source>Shapes</source>
        <translation>Formas</translation>
    </message>
    <message>
        <source>Show Linear Barcode Menu</source>
        <translation>Mostrar menú de código de barras lineal</translation>
    </message>
    <message>
        <source>LinearBarcode</source>
        <translation>Código de barras lineal</translation>
    </message>
    <message>
        <source>Show 2D Barcode Menu</source>
        <translation>Mostrar menú de código 2D</translation>
    </message>
    <message>
        <source>2DBarcode</source>
        <translation>Código 2D</translation>
    </message>
    <message>
        <source>Import picture</source>
        <translation>Importar imagen</translation>
    </message>
    <message>
        <source>ImportImage</source>
        <translation>Importar imagen</translation>
    </message>
    <message>
        <source>Show Sequence Menu</source>
        <translation>Mostrar menú de secuencia</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Show Merge Menu</source>
        <translation>Mostrar menú de combinación</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Combinar</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Lineal</translation>
    </message>
    <message>
        <source>2D Bars</source>
        <translation>Código 2D</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
</context>
<context>
    <name>PictureReader</name>
    <message>
        <source>The picture&apos;s header gives no size it may have.</source>
        <translation>La cabecera de la imagen no indica un tamaño admisible.</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>No es un archivo.</translation>
    </message>
    <message>
        <source>The picture is too large to load.</source>
        <translation>La imagen es demasiado grande para cargarla.</translation>
    </message>
    <message>
        <source>The file changed while it was read.</source>
        <translation>El archivo cambió mientras se leía.</translation>
    </message>
    <message>
        <source>Unsupported image format</source>
        <translation>Formato de imagen no admitido</translation>
    </message>
</context>
<context>
    <name>PixmapItem</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>A picture of the label could not be read (%1).</source>
        <translation>No se pudo leer una imagen de la etiqueta (%1).</translation>
    </message>
    <message>
        <source>The picture is too large to load (%1 x %2 pixels).</source>
        <translation>La imagen es demasiado grande para cargarla (%1 x %2 píxeles).</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Kelvane Setup</source>
        <translation>Configuración de Kelvane</translation>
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
        <translation>Tamaño de la etiqueta</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Ancho:</translation>
    </message>
    <message>
        <source>Label Width</source>
        <translation>Ancho de la etiqueta</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Decrease Label Width</source>
        <translation>Reducir el ancho de la etiqueta</translation>
    </message>
    <message>
        <source>DecreaseWidth</source>
        <translation>Reducir ancho</translation>
    </message>
    <message>
        <source>Increase Label Width</source>
        <translation>Aumentar el ancho de la etiqueta</translation>
    </message>
    <message>
        <source>IncreaseWidth</source>
        <translation>Aumentar ancho</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Largo:</translation>
    </message>
    <message>
        <source>Label Length</source>
        <translation>Largo de la etiqueta</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Largo</translation>
    </message>
    <message>
        <source>Decrease Label Length</source>
        <translation>Reducir el largo de la etiqueta</translation>
    </message>
    <message>
        <source>DecreaseLength</source>
        <translation>Reducir largo</translation>
    </message>
    <message>
        <source>Increase Label Length</source>
        <translation>Aumentar el largo de la etiqueta</translation>
    </message>
    <message>
        <source>IncreaseLength</source>
        <translation>Aumentar largo</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientación</translation>
    </message>
    <message>
        <source>Set Orientation to Portrait</source>
        <translation>Orientación vertical</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Set Orientation to Landscape</source>
        <translation>Orientación horizontal</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Desplazamiento</translation>
    </message>
    <message>
        <source>Horizontal:</source>
        <translation>Horizontal:</translation>
    </message>
    <message>
        <source>Label Print Position Horizontal Offset</source>
        <translation>Desplazamiento horizontal de la impresión</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Shift Label Print Position Left</source>
        <translation>Mover la impresión a la izquierda</translation>
    </message>
    <message>
        <source>ShiftLeft</source>
        <translation>Mover a la izquierda</translation>
    </message>
    <message>
        <source>Shift Label Print Position Right</source>
        <translation>Mover la impresión a la derecha</translation>
    </message>
    <message>
        <source>ShiftRight</source>
        <translation>Mover a la derecha</translation>
    </message>
    <message>
        <source>Vertical:</source>
        <translation>Vertical:</translation>
    </message>
    <message>
        <source>Label Print Position Vertical Offset</source>
        <translation>Desplazamiento vertical de la impresión</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Shift Label Print Position Down</source>
        <translation>Mover la impresión hacia abajo</translation>
    </message>
    <message>
        <source>ShiftDown</source>
        <translation>Mover hacia abajo</translation>
    </message>
    <message>
        <source>Shift Label Print Position Up</source>
        <translation>Mover la impresión hacia arriba</translation>
    </message>
    <message>
        <source>ShiftUp</source>
        <translation>Mover hacia arriba</translation>
    </message>
    <message>
        <source>Supply Match</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Use Label Type of Current Supply</source>
        <translation>Usar el tipo de etiqueta del material cargado</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Use User Selected Label Type</source>
        <translation>Usar el tipo de etiqueta elegido</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Use Fixed Label Length</source>
        <translation>Largo de etiqueta fijo</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fijo</translation>
    </message>
    <message>
        <source>Make Label Length Automatically Fit Items</source>
        <translation>El largo se ajusta al contenido</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dinámico</translation>
    </message>
    <message>
        <source>Label Type:</source>
        <translation>Tipo de etiqueta:</translation>
    </message>
    <message>
        <source>Current Label Type</source>
        <translation>Tipo de etiqueta actual</translation>
    </message>
    <message>
        <source>LabelType</source>
        <translation>Tipo de etiqueta</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Elegir categoría</translation>
    </message>
    <message>
        <source>Ribbon Type:</source>
        <translation>Cinta:</translation>
    </message>
    <message>
        <source>Current Ribbon Type</source>
        <translation>Cinta actual</translation>
    </message>
    <message>
        <source>RibbonType</source>
        <translation>Cinta</translation>
    </message>
    <message>
        <source>Align Items on an Invisible Grid</source>
        <translation>Alinear los elementos a una cuadrícula invisible</translation>
    </message>
    <message>
        <source>SnapToGrid</source>
        <translation>Ajustar a cuadrícula</translation>
    </message>
    <message>
        <source>Snap to
Grid</source>
        <translation>Ajustar a
cuadrícula</translation>
    </message>
    <message>
        <source>Set Printer Preferences</source>
        <translation>Preferencias de la impresora</translation>
    </message>
    <message>
        <source>PrinterSetup</source>
        <translation>Configurar impresora</translation>
    </message>
    <message>
        <source>Printer
Setup</source>
        <translation>Configurar
impresora</translation>
    </message>
    <message>
        <source>Accept Changes and Exit Dialog</source>
        <translation>Aceptar los cambios y cerrar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Discard Changes and Exit Dialog</source>
        <translation>Descartar los cambios y cerrar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source> Setup</source>
        <translation> - Configuración</translation>
    </message>
</context>
<context>
    <name>PrintProgress</name>
    <message>
        <source>Printer</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Printing the label</source>
        <translation>Imprimiendo la etiqueta</translation>
    </message>
    <message>
        <source>Printing %1</source>
        <translation>Imprimiendo %1</translation>
    </message>
    <message>
        <source>Waiting for the printer queue: %1</source>
        <translation>Esperando a la cola de la impresora: %1</translation>
    </message>
    <message>
        <source>Waiting for the printer queue, which is stopped: %1</source>
        <translation>Esperando a la cola de la impresora, que está detenida: %1</translation>
    </message>
</context>
<context>
    <name>PrintType</name>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print Currently Displayed Label</source>
        <translation>Imprimir la etiqueta mostrada</translation>
    </message>
    <message>
        <source>PrintCurrent</source>
        <translation>Imprimir etiqueta actual</translation>
    </message>
    <message>
        <source>Print Current Label</source>
        <translation>Imprimir etiqueta actual</translation>
    </message>
    <message>
        <source>Print Labels With First to Last Sequence Numbers</source>
        <translation>Imprimir etiquetas del primer al último número de secuencia</translation>
    </message>
    <message>
        <source>PrintSequence</source>
        <translation>Imprimir secuencia</translation>
    </message>
    <message>
        <source>Print Sequence</source>
        <translation>Imprimir secuencia</translation>
    </message>
    <message>
        <source>Print Labels With First to Last Merge Table Row</source>
        <translation>Imprimir etiquetas de la primera a la última fila de la tabla</translation>
    </message>
    <message>
        <source>PrintMerge</source>
        <translation>Imprimir combinación</translation>
    </message>
    <message>
        <source>Print Merge</source>
        <translation>Imprimir combinación</translation>
    </message>
    <message>
        <source>Close Print Dialog</source>
        <translation>Cerrar el diálogo de impresión</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Invalid canvas file version (%1 != %2)</source>
        <translation>Versión de archivo de etiqueta no válida (%1 != %2)</translation>
    </message>
    <message>
        <source>CSV File Open</source>
        <translation>Abrir archivo CSV</translation>
    </message>
    <message>
        <source>Could not open file &quot;%1&quot; (%2).</source>
        <translation>No se pudo abrir el archivo &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>CSV File Parse</source>
        <translation>Lectura del archivo CSV</translation>
    </message>
    <message>
        <source>Could not read file &quot;%1&quot; (%2).</source>
        <translation>No se pudo leer el archivo &quot;%1&quot; (%2).</translation>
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
        <translation>Excepción: %1 en 0x%2</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; not found.</source>
        <translation>No se encontró el archivo &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Double-click to view selected item properties [%1]</source>
        <translation>Doble clic para ver las propiedades del elemento seleccionado [%1]</translation>
    </message>
    <message>
        <source>Application already running</source>
        <translation>La aplicación ya se está ejecutando</translation>
    </message>
    <message>
        <source>Table Open</source>
        <translation>Abrir tabla</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;</source>
        <translation>No se pudo abrir &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Access Database Open</source>
        <translation>Abrir base de datos Access</translation>
    </message>
    <message>
        <source>Could not open database &quot;%1&quot;</source>
        <translation>No se pudo abrir la base de datos &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The file is damaged or too large: reading it took more than %1 MB of memory.</source>
        <translation>El archivo está dañado o es demasiado grande: leerlo necesitó más de %1 MB de memoria.</translation>
    </message>
    <message>
        <source>The file is damaged or too large: reading it took longer than %1 seconds.</source>
        <translation>El archivo está dañado o es demasiado grande: leerlo tardó más de %1 segundos.</translation>
    </message>
    <message>
        <source>select [%1] returned %2</source>
        <translation>select [%1] devolvió %2</translation>
    </message>
    <message>
        <source>ODBC Database Open</source>
        <translation>Abrir base de datos ODBC</translation>
    </message>
    <message>
        <source>Internal database error: Malformed odbc database data string: &quot;%1&quot;</source>
        <translation>Error interno de base de datos: cadena de datos ODBC mal formada: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Could not open table: {%1}</source>
        <translation>No se pudo abrir la tabla: {%1}</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 falló</translation>
    </message>
    <message>
        <source>Could not open printer</source>
        <translation>No se pudo abrir la impresora</translation>
    </message>
    <message>
        <source>Printer has been changed!</source>
        <translation>¡Se ha cambiado la impresora!</translation>
    </message>
    <message>
        <source>Changing printers will truncate the resulting label to fit the acceptable length for the printer.</source>
        <translation>Al cambiar de impresora la etiqueta se recortará a la longitud admitida por la impresora.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot; (%2).</source>
        <translation>No se puede leer el archivo &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>The run stops at %1, which was not printed.</source>
        <translation>La impresión se detiene en %1; esa etiqueta no se imprimió.</translation>
    </message>
    <message>
        <source>The run stops at %1, of which %2 of %3 copies were printed.</source>
        <translation>La impresión se detiene en %1, del que se imprimieron %2 de %3 copias.</translation>
    </message>
    <message>
        <source>%1 of %2 copies were printed.</source>
        <translation>Se imprimieron %1 de %2 copias.</translation>
    </message>
    <message>
        <source>it has more than %1 columns</source>
        <translation>la tabla tiene más de %1 columnas</translation>
    </message>
    <message>
        <source>it has more than %1 rows</source>
        <translation>la tabla tiene más de %1 filas</translation>
    </message>
    <message>
        <source>a cell of it holds more than %1</source>
        <translation>una celda contiene más de %1</translation>
    </message>
    <message>
        <source>a line of it holds more than %1</source>
        <translation>una línea del archivo contiene más de %1</translation>
    </message>
    <message>
        <source>it would take more than %1 of memory</source>
        <translation>la tabla ocuparía más de %1 de memoria</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Memory allocation for new item failed.</source>
        <translation>No se pudo reservar memoria para el elemento nuevo.</translation>
    </message>
    <message>
        <source>A label holds at most %1 items: it has %2, and %3 more do not fit.</source>
        <translation>Una etiqueta admite como máximo %1 elementos: tiene %2, y %3 más no caben.</translation>
    </message>
    <message>
        <source>The pictures of a label take at most %1 MB: this edit would take them from %2 MB to %3 MB.</source>
        <translation>Las imágenes de una etiqueta ocupan como máximo %1 MB: este cambio las llevaría de %2 MB a %3 MB.</translation>
    </message>
    <message>
        <source>A text, or a barcode&apos;s data, holds at most %1 characters: this one would have %2.</source>
        <translation>Un texto o los datos de un código de barras tienen como máximo %1 caracteres: este tendría %2.</translation>
    </message>
    <message>
        <source>A text, or a barcode&apos;s data, holds at most %1 characters: a merged value would make one longer.</source>
        <translation>Un texto o los datos de un código de barras tienen como máximo %1 caracteres: un valor combinado haría uno más largo.</translation>
    </message>
    <message>
        <source>%1 cannot be drawn so, and stays as it was: %2</source>
        <translation>%1 no se puede dibujar así y queda como estaba: %2</translation>
    </message>
    <message>
        <source>%1 cannot be drawn, and is not added: %2</source>
        <translation>%1 no se puede dibujar y no se añade: %2</translation>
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
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Current:</source>
        <translation>Actual:</translation>
    </message>
    <message>
        <source>Select Current Sequence Number</source>
        <translation>Elegir el número de secuencia actual</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>Start:   </source>
        <translation>Inicio:   </translation>
    </message>
    <message>
        <source>Select First Sequence Number</source>
        <translation>Elegir el primer número de secuencia</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>End:    </source>
        <translation>Fin:    </translation>
    </message>
    <message>
        <source>Select Last Sequence Number</source>
        <translation>Elegir el último número de secuencia</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Prefix: </source>
        <translation>Prefijo: </translation>
    </message>
    <message>
        <source>Select Sequence Number Prefix</source>
        <translation>Elegir el prefijo del número de secuencia</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Prefijo</translation>
    </message>
    <message>
        <source>Suffix: </source>
        <translation>Sufijo: </translation>
    </message>
    <message>
        <source>Select Sequence Number Suffix</source>
        <translation>Elegir el sufijo del número de secuencia</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Sufijo</translation>
    </message>
    <message>
        <source>Increment</source>
        <translation>Paso</translation>
    </message>
    <message>
        <source>Zero Pad</source>
        <translation>Ceros</translation>
    </message>
    <message>
        <source>Select Sequence Number Increment</source>
        <translation>Elegir el incremento de la secuencia</translation>
    </message>
    <message>
        <source>Minimum Number of Digits in Sequence Number</source>
        <translation>Número mínimo de dígitos del número de secuencia</translation>
    </message>
    <message>
        <source>ZeroPad</source>
        <translation>Ceros</translation>
    </message>
    <message>
        <source>Apply Sequence</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Set
Seq</source>
        <translation>Aplicar
sec.</translation>
    </message>
    <message>
        <source>Convert Item to Sequence</source>
        <translation>Convertir el elemento en secuencia</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Preview Previous Sequence Number</source>
        <translation>Ver el número de secuencia anterior</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Preview Next Sequence Number</source>
        <translation>Ver el número de secuencia siguiente</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Show Sequence Help</source>
        <translation>Mostrar la ayuda de secuencias</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Close Sequence Menu</source>
        <translation>Cerrar el menú de secuencia</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Sequence Help</source>
        <translation>Ayuda de secuencias</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>The sequence ends at %1, before its start %2: no label was printed.</source>
        <translation>La secuencia termina en %1, antes de su inicio %2: no se ha impreso ninguna etiqueta.</translation>
    </message>
</context>
<context>
    <name>ShapeItem</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Shape &quot;%1&quot; not found</source>
        <translation>No se encontró la forma &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>ShapeLibrary</name>
    <message>
        <source>Could not open &quot;%1&quot; (%2).</source>
        <translation>No se pudo abrir &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>Could not read &quot;%1&quot;: it is not a valid shape file.</source>
        <translation>No se pudo leer &quot;%1&quot;: no es un archivo de forma válido.</translation>
    </message>
    <message>
        <source>Could not write &quot;%1&quot; (%2).</source>
        <translation>No se pudo escribir &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>Shape File Read</source>
        <translation>Lectura del archivo de forma</translation>
    </message>
    <message>
        <source>Shape File Write</source>
        <translation>Escritura del archivo de forma</translation>
    </message>
    <message>
        <source>Could not read &quot;%1&quot;: the outlines of the shapes would take more than %2 MB.</source>
        <translation>No se pudo leer &quot;%1&quot;: los contornos de las formas ocuparían más de %2 MB.</translation>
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
        <translation>Detalles de la forma</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>Select Shape</source>
        <translation>Elegir forma</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Relleno</translation>
    </message>
    <message>
        <source>Select Fill Style</source>
        <translation>Elegir relleno</translation>
    </message>
    <message>
        <source>Line Style</source>
        <translation>Estilo de línea</translation>
    </message>
    <message>
        <source>Select Line Style</source>
        <translation>Elegir estilo de línea</translation>
    </message>
    <message>
        <source>LineStyle</source>
        <translation>Estilo de línea</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>Grosor de línea</translation>
    </message>
    <message>
        <source>Select Line Width</source>
        <translation>Elegir grosor de línea</translation>
    </message>
    <message>
        <source>LineWidth</source>
        <translation>Grosor de línea</translation>
    </message>
    <message>
        <source>Lock Shape Position</source>
        <translation>Bloquear la posición de la forma</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>Add New Shape</source>
        <translation>Añadir forma nueva</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Close Shape Menu</source>
        <translation>Cerrar el menú de formas</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparente</translation>
    </message>
    <message>
        <source>Opaque Label Color</source>
        <translation>Color de etiqueta</translation>
    </message>
    <message>
        <source>Opaque Ribbon Color</source>
        <translation>Color de cinta</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>Dash</source>
        <translation>Discontinua</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Punteada</translation>
    </message>
    <message>
        <source>DashDot</source>
        <translation>Raya-punto</translation>
    </message>
    <message>
        <source>DashDotDot</source>
        <translation>Raya-2-puntos</translation>
    </message>
</context>
<context>
    <name>Sorbel</name>
    <message>
        <source>ODBC Database error: Query:[%1] returned Error:[%2]</source>
        <translation>Error de base de datos ODBC: la consulta:[%1] devolvió el error:[%2]</translation>
    </message>
    <message>
        <source>Table &quot;%1&quot;: %2</source>
        <translation>Tabla &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>row %1 cannot be read: %2</source>
        <translation>la fila %1 no se puede leer: %2</translation>
    </message>
    <message>
        <source>the cell of row %1, column &quot;%2&quot; cannot be read: %3</source>
        <translation>la celda de la fila %1, columna &quot;%2&quot; no se puede leer: %3</translation>
    </message>
</context>
<context>
    <name>SorbelDialog</name>
    <message>
        <source>ODBC Connection</source>
        <translation>Conexión ODBC</translation>
    </message>
    <message>
        <source>Source of Connection</source>
        <translation>Origen de la conexión</translation>
    </message>
    <message>
        <source>User DSN</source>
        <translation>DSN de usuario</translation>
    </message>
    <message>
        <source>System DSN</source>
        <translation>DSN de sistema</translation>
    </message>
    <message>
        <source>File DSN</source>
        <translation>DSN de archivo</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Connection String</source>
        <translation>Cadena de conexión</translation>
    </message>
    <message>
        <source>Build...</source>
        <translation>Generar...</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>Probar la conexión</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>File DSN (*.dsn)</source>
        <translation>DSN de archivo (*.dsn)</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Conectando...</translation>
    </message>
    <message>
        <source>Connection test successful</source>
        <translation>Prueba de conexión correcta</translation>
    </message>
    <message>
        <source>Connection Failure: %1</source>
        <translation>Error de conexión: %1</translation>
    </message>
    <message>
        <source>Getting list of tables...</source>
        <translation>Obteniendo la lista de tablas...</translation>
    </message>
    <message>
        <source>No tables found...</source>
        <translation>No se encontraron tablas...</translation>
    </message>
    <message>
        <source>Choose a table from the database...</source>
        <translation>Elija una tabla de la base de datos...</translation>
    </message>
</context>
<context>
    <name>SymbolButton</name>
    <message>
        <source>Select %1 Category</source>
        <translation>Elegir la categoría %1</translation>
    </message>
</context>
<context>
    <name>SymbolItem</name>
    <message>
        <source>SVG File Open</source>
        <translation>Abrir archivo SVG</translation>
    </message>
    <message>
        <source>Could not open file &apos;%1&apos;</source>
        <translation>No se pudo abrir el archivo &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Could not load file &apos;%1&apos;.</source>
        <translation>No se pudo cargar el archivo &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Could not create directory &quot;%1&quot;</source>
        <translation>No se pudo crear la carpeta &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Could not create file &quot;%1&quot;</source>
        <translation>No se pudo crear el archivo &quot;%1&quot;</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> y %1 más</translation>
    </message>
    <message>
        <source>The symbol &apos;%1&apos; names pictures or style sheets outside its file, which are not read: it is drawn without %2.</source>
        <translation>El símbolo &apos;%1&apos; hace referencia a imágenes u hojas de estilo fuera de su archivo, que no se leen: se dibuja sin %2.</translation>
    </message>
    <message>
        <source>The pictures of a label take at most %1 MB: the symbol &apos;%2&apos; alone would take more.</source>
        <translation>Las imágenes de una etiqueta ocupan como máximo %1 MB: el símbolo &apos;%2&apos; por sí solo ocuparía más.</translation>
    </message>
    <message>
        <source>its file could not be opened or holds no SVG drawing</source>
        <translation>su archivo no se pudo abrir o no contiene ningún dibujo SVG</translation>
    </message>
    <message>
        <source>Symbol &quot;%1&quot;</source>
        <translation>Símbolo &quot;%1&quot;</translation>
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
        <translation>Elegir categoría de símbolos</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Elegir categoría</translation>
    </message>
    <message>
        <source>Select Symbol</source>
        <translation>Elegir símbolo</translation>
    </message>
    <message>
        <source>Lock Symbol Position</source>
        <translation>Bloquear la posición del símbolo</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translation>Desplazar hacia arriba</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translation>Desplazar hacia abajo</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Close Symbol Menu</source>
        <translation>Cerrar el menú de símbolos</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <translation>Elegir la categoría %1</translation>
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
        <translation>Elegir categoría de plantillas</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Select Category</source>
        <translation>Elegir categoría</translation>
    </message>
    <message>
        <source>Select Template</source>
        <translation>Elegir plantilla</translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translation>Desplazar hacia arriba</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translation>Desplazar hacia abajo</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Close Template Menu</source>
        <translation>Cerrar el menú de plantillas</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Invalid canvas file version (%1 != %2)</source>
        <translation>Versión de archivo de etiqueta no válida (%1 != %2)</translation>
    </message>
</context>
<context>
    <name>TextItemChild</name>
    <message>
        <source>TextItem</source>
        <translation>Elemento de texto</translation>
    </message>
    <message>
        <source>Could not create %1 x %2 pixmap</source>
        <translation>No se pudo crear una imagen de %1 x %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>%1x%2 pixmap allocation failed</source>
        <translation>No hay memoria para una imagen de %1x%2</translation>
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
        <translation>Detalles del texto</translation>
    </message>
    <message>
        <source>Select Font Family</source>
        <translation>Elegir la fuente</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source>Select Font Size in Points</source>
        <translation>Elegir el tamaño en puntos</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:8pt; font-weight:600;&quot;&gt;Bold Text&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-family:&apos;Arial&apos;; font-size:8pt; font-weight:600;&quot;&gt;Texto en negrita&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Bold Text</source>
        <translation>Texto en negrita</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-style:italic;&quot;&gt;Italic Text&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-style:italic;&quot;&gt;Texto en cursiva&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Italic Text</source>
        <translation>Texto en cursiva</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Underline text&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; text-decoration: underline;&quot;&gt;Texto subrayado&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Underline Text</source>
        <translation>Texto subrayado</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Subrayado</translation>
    </message>
    <message>
        <source>Set Text to Label Color</source>
        <translation>Texto en el color de la etiqueta</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>Invertido</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Left&lt;/p&gt;&lt;p&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Alinear el texto&lt;/p&gt;&lt;p&gt;a la izquierda&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Left Align Text</source>
        <translation>Alinear el texto a la izquierda</translation>
    </message>
    <message>
        <source>AlignLeft</source>
        <translation>Alinear a la izquierda</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Center&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Centrar&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;el texto&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Center Align Text</source>
        <translation>Centrar el texto</translation>
    </message>
    <message>
        <source>AlignCenter</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;right&quot;&gt;Right&lt;/p&gt;&lt;p align=&quot;right&quot;&gt; Align Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;right&quot;&gt;Alinear el texto&lt;/p&gt;&lt;p align=&quot;right&quot;&gt;a la derecha&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Right Align Text</source>
        <translation>Alinear el texto a la derecha</translation>
    </message>
    <message>
        <source>AlignRight</source>
        <translation>Alinear a la derecha</translation>
    </message>
    <message>
        <source>Use Opaque Background</source>
        <translation>Fondo opaco</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>Opaco</translation>
    </message>
    <message>
        <source>Border Style &amp; Width</source>
        <translation>Estilo y grosor del borde</translation>
    </message>
    <message>
        <source>Select Line Style for Border</source>
        <translation>Elegir el estilo del borde</translation>
    </message>
    <message>
        <source>LineStyle</source>
        <translation>Estilo de línea</translation>
    </message>
    <message>
        <source>Select Line Width for Border</source>
        <translation>Elegir el grosor del borde</translation>
    </message>
    <message>
        <source>LineWidth</source>
        <translation>Grosor de línea</translation>
    </message>
    <message>
        <source>Fix Width: </source>
        <translation>Ancho fijo: </translation>
    </message>
    <message>
        <source>Set Fixed Item Width</source>
        <translation>Fijar el ancho del elemento</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Fix Height:</source>
        <translation>Alto fijo:</translation>
    </message>
    <message>
        <source>Set Fixed Item Height</source>
        <translation>Fijar el alto del elemento</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Vertical Text</source>
        <translation>Texto vertical</translation>
    </message>
    <message>
        <source>Single Character per Line</source>
        <translation>Un carácter por línea</translation>
    </message>
    <message>
        <source>VerticalText</source>
        <translation>Texto vertical</translation>
    </message>
    <message>
        <source>Anchor Text</source>
        <translation>Anclar texto</translation>
    </message>
    <message>
        <source>Anchor Text Center Position</source>
        <translation>Anclar el centro del texto</translation>
    </message>
    <message>
        <source>Anchor</source>
        <translation>Anclar</translation>
    </message>
    <message>
        <source>Data Source</source>
        <translation>Origen de datos</translation>
    </message>
    <message>
        <source>Select Data Source</source>
        <translation>Elegir el origen de datos</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Combinar</translation>
    </message>
    <message>
        <source>Add Text</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Add New Text Item</source>
        <translation>Añadir un texto nuevo</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Lock Text Position</source>
        <translation>Bloquear la posición del texto</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>Switch to Smart Text Menu</source>
        <translation>Cambiar al menú de texto inteligente</translation>
    </message>
    <message>
        <source>SmartText</source>
        <translation>Texto inteligente</translation>
    </message>
    <message>
        <source>Show Smart Text Help</source>
        <translation>Mostrar la ayuda del texto inteligente</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Close Text Menu</source>
        <translation>Cerrar el menú de texto</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Set Text to Ribbon Color</source>
        <translation>Texto en el color de la cinta</translation>
    </message>
    <message>
        <source>Use Transparent Background</source>
        <translation>Fondo transparente</translation>
    </message>
    <message>
        <source>Smart Text</source>
        <translation>Texto inteligente</translation>
    </message>
    <message>
        <source>Switch to Text Menu</source>
        <translation>Cambiar al menú de texto</translation>
    </message>
    <message>
        <source>Exit Smart Text Menu</source>
        <translation>Salir del menú de texto inteligente</translation>
    </message>
    <message>
        <source>Exit Text Menu</source>
        <translation>Salir del menú de texto</translation>
    </message>
    <message>
        <source>Smart Text Help</source>
        <translation>Ayuda del texto inteligente</translation>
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
        <translation>Código 2D</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Barcode Text</source>
        <translation>Texto del código</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Select Barcode Type</source>
        <translation>Elegir el tipo de código</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Special</source>
        <translation>Especial</translation>
    </message>
    <message>
        <source>EC</source>
        <translation>CE</translation>
    </message>
    <message>
        <source>Insert Special Character into Data</source>
        <translation>Insertar un carácter especial en los datos</translation>
    </message>
    <message>
        <source>Select Number of Error Correction Digits</source>
        <translation>Elegir el nivel de corrección de errores</translation>
    </message>
    <message>
        <source>ErrorCorrection</source>
        <translation>Corrección de errores</translation>
    </message>
    <message>
        <source>Row #</source>
        <translation>Filas</translation>
    </message>
    <message>
        <source>Col #</source>
        <translation>Columnas</translation>
    </message>
    <message>
        <source>Select Number of Rows</source>
        <translation>Elegir el número de filas</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Filas</translation>
    </message>
    <message>
        <source>Select Number of Columns</source>
        <translation>Elegir el número de columnas</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Columnas</translation>
    </message>
    <message>
        <source>Data Source</source>
        <translation>Origen de datos</translation>
    </message>
    <message>
        <source>Select Data Source</source>
        <translation>Elegir el origen de datos</translation>
    </message>
    <message>
        <source>DataSource</source>
        <translation>Origen de datos</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>Lock Barcode Position</source>
        <translation>Bloquear la posición del código</translation>
    </message>
    <message>
        <source>Add New Barcode</source>
        <translation>Añadir un código nuevo</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Close Barcode Menu</source>
        <translation>Cerrar el menú de códigos</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <translation>Campana</translation>
    </message>
    <message>
        <source>Bell (alert)</source>
        <translation>Campana (alerta)</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Retroceso</translation>
    </message>
    <message>
        <source>Form Feed</source>
        <translation>Salto de página</translation>
    </message>
    <message>
        <source>LF</source>
        <translation>LF</translation>
    </message>
    <message>
        <source>New Line</source>
        <translation>Nueva línea</translation>
    </message>
    <message>
        <source>CR</source>
        <translation>CR</translation>
    </message>
    <message>
        <source>Carriage Return</source>
        <translation>Retorno de carro</translation>
    </message>
    <message>
        <source>HT</source>
        <translation>HT</translation>
    </message>
    <message>
        <source>Horizontal Tab</source>
        <translation>Tabulador horizontal</translation>
    </message>
    <message>
        <source>VT</source>
        <translation>VT</translation>
    </message>
    <message>
        <source>Vertical Tab</source>
        <translation>Tabulador vertical</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>Barra inversa</translation>
    </message>
    <message>
        <source>Rs</source>
        <translation>Rs</translation>
    </message>
    <message>
        <source>Record Separator</source>
        <translation>Separador de registros</translation>
    </message>
    <message>
        <source>Gs</source>
        <translation>Gs</translation>
    </message>
    <message>
        <source>Group Separator</source>
        <translation>Separador de grupos</translation>
    </message>
    <message>
        <source>Eot</source>
        <translation>Eot</translation>
    </message>
    <message>
        <source>End of Transmission</source>
        <translation>Fin de transmisión</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Correcto</translation>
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
        <translation>Usar milímetros</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Set Units to inches</source>
        <translation>Usar pulgadas</translation>
    </message>
</context>
<context>
    <name>Utilities</name>
    <message>
        <source>Save %1 File</source>
        <translation>Guardar archivo de %1</translation>
    </message>
    <message>
        <source>%1 files (*.%2)</source>
        <translation>Archivos de %1 (*.%2)</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot; (%2).</source>
        <translation>No se puede escribir el archivo &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>Open %1 File</source>
        <translation>Abrir archivo de %1</translation>
    </message>
    <message>
        <source>%1 files (*.%2 *.roc)</source>
        <translation>Archivos de %1 (*.%2 *.roc)</translation>
    </message>
    <message>
        <source>%1 files (*.%2 *.accdb)</source>
        <translation>Archivos de %1 (*.%2 *.accdb)</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; not found.</source>
        <translation>No se encontró el archivo &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot; (%2).</source>
        <translation>No se puede leer el archivo &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ya existe.
¿Desea reemplazarlo?</translation>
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
        <translation>Acercar</translation>
    </message>
    <message>
        <source>ZoomIn</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>ZoomOut</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Zoom Context</source>
        <translation>Ajustar la etiqueta</translation>
    </message>
    <message>
        <source>ZoomFit</source>
        <translation>Ajustar la etiqueta</translation>
    </message>
    <message>
        <source>Show Dimensions Menu</source>
        <translation>Mostrar menú de posición y tamaño</translation>
    </message>
    <message>
        <source>DimensionsMenu</source>
        <translation>Posición y tamaño</translation>
    </message>
</context>
</TS>
