import { useToggletip } from './useToggletip';
import './InfoTooltip.css';

/** A round "?" after a setup field's label: its help text, shown while pointed at or opened by a click or key. */
export function InfoTooltip({ text, topic }: { text: string; topic: string }) {
  const { root, shown, markProps } = useToggletip(text);
  return (
    <span ref={root} className="vuo-info-tooltip no-print">
      <button type="button" className="vuo-info-tooltip__button" aria-label={`Help: ${topic}`} {...markProps}>
        ?
      </button>
      {shown && (
        <span role="tooltip" className="vuo-info-tooltip__bubble">
          {text}
        </span>
      )}
    </span>
  );
}
