import { useToggletip } from './useToggletip';
import './HeaderTooltip.css';

/** A small blue "?" after a table heading's last word: its help text, shown while pointed at or opened by a click or key. */
export function HeaderTooltip({ text, topic }: { text: string; topic: string }) {
  const { root, shown, markProps } = useToggletip(text);
  return (
    <span ref={root} className="vuo-header-tooltip no-print">
      <button type="button" className="vuo-header-tooltip__mark" aria-label={`Help: ${topic}`} {...markProps}>
        ?
      </button>
      {shown && (
        <span role="tooltip" className="vuo-header-tooltip__bubble">
          {text}
        </span>
      )}
    </span>
  );
}
